/*
 * Turns a recipe file into plain recipe text. A .txt file is read as UTF-8 as it stands; a .json
 * file is parsed whole, and any other file is searched for its JSON-LD script blocks. The first
 * schema.org Recipe object found gives a PageRecipe: its name, yield, ingredient lines and
 * instruction steps, each string having its HTML tags removed and its character references decoded
 * by plainTextOfHtml. recipeAsText then writes that recipe out with "Ingredients" and "Directions"
 * headings for the text reader. findRecipe and addSteps recurse through the JSON, and both stop
 * once MaxDepth is passed.
 */
#include "import/RecipePage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace saporel {

namespace {

// Each array or object level adds one to the depth, so deeply nested JSON ends the recursion
// instead of running without bound.
constexpr int MaxDepth = 12;

bool isRecipe(const QJsonObject& object) {
    const QJsonValue type = object.value(QStringLiteral("@type"));
    // "@type" may be one string or a list such as ["Recipe", "NewsArticle"]. Either way the match
    // ignores letter case, and list elements that are not strings give empty text, so they never
    // match.
    if (type.isString()) return type.toString().compare(QStringLiteral("Recipe"), Qt::CaseInsensitive) == 0;
    if (type.isArray()) {
        for (const QJsonValue& t : type.toArray())
            if (t.toString().compare(QStringLiteral("Recipe"), Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

// The first Recipe object in `value`: itself, an element of an array, a member of "@graph", or
// an object it names as its main entity.
bool findRecipe(const QJsonValue& value, QJsonObject& found, int depth) {
    if (depth > MaxDepth) return false;
    if (value.isArray()) {
        // Elements are tried in order, so the first one that holds a recipe wins.
        for (const QJsonValue& v : value.toArray())
            if (findRecipe(v, found, depth + 1)) return true;
        return false;
    }
    if (!value.isObject()) return false;
    const QJsonObject object = value.toObject();
    // An object that is itself a Recipe is taken before its members are searched, so an outer
    // recipe wins over one nested inside it.
    if (isRecipe(object)) {
        found = object;
        return true;
    }
    // Only these keys are followed, in this order. A Recipe stored under any other key is never
    // found.
    for (const char* key : {"@graph", "mainEntity", "mainEntityOfPage", "itemListElement", "item"}) {
        const QJsonValue inner = object.value(QLatin1String(key));
        if ((inner.isArray() || inner.isObject()) && findRecipe(inner, found, depth + 1)) return true;
    }
    return false;
}

QString textOf(const QJsonValue& value) {
    // Strings are decoded and their white space simplified; a number such as a recipeYield of 4
    // becomes "4". Booleans, nulls and arrays give an empty string.
    if (value.isString()) return plainTextOfHtml(value.toString()).simplified();
    if (value.isDouble()) return QString::number(value.toDouble());
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        // The first key present decides, so an object with both "text" and "name" gives its text.
        for (const char* key : {"text", "name", "@value"})
            if (o.contains(QLatin1String(key))) return textOf(o.value(QLatin1String(key)));
    }
    return {};
}

void addSteps(const QJsonValue& value, QStringList& steps, int depth) {
    if (depth > MaxDepth) return;
    if (value.isString()) {
        // One string may hold several steps, one a line.
        for (const QString& line : plainTextOfHtml(value.toString()).split(QLatin1Char('\n'))) {
            const QString step = line.simplified();
            if (!step.isEmpty()) steps << step;
        }
        return;
    }
    if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            addSteps(v, steps, depth + 1);
        return;
    }
    if (!value.isObject()) return;
    const QJsonObject o = value.toObject();
    const QJsonValue items = o.value(QStringLiteral("itemListElement"));
    // The key only has to be present: a section whose items are null adds its name and no steps.
    if (!items.isUndefined()) {
        // A HowToSection: its name, then its steps.
        const QString name = textOf(o.value(QStringLiteral("name")));
        if (!name.isEmpty()) steps << name + QLatin1Char(':');
        addSteps(items, steps, depth + 1);
        return;
    }
    // A step's text wins over its name; the name is used only when "text" is not a string.
    if (const QJsonValue text = o.value(QStringLiteral("text")); text.isString()) {
        addSteps(text, steps, depth + 1);
        return;
    }
    if (const QString name = textOf(o.value(QStringLiteral("name"))); !name.isEmpty()) steps << name;
}

// The JSON-LD blocks of a page, in order. As in a browser, what an HTML comment holds is not
// part of the page (an old recipe left in "<!-- ... -->"), and a comment left open runs to the
// end; a script's content is the script's, whatever it holds.
QList<QByteArray> jsonBlocks(const QByteArray& page) {
    QList<QByteArray> blocks;
    // The page is searched in a lower-case copy so that tag names match in any case. Lower-casing
    // keeps each byte in place, so the offsets found here also cut the original page, which keeps
    // its letter case.
    const QByteArray lower = page.toLower();
    qsizetype from = 0;
    while (true) {
        const qsizetype open = lower.indexOf("<script", from);
        if (open < 0) break;
        const qsizetype comment = lower.indexOf("<!--", from);
        // A comment that opens before the next script is skipped whole, so a script inside it is
        // never read. A comment that opens after the script is dealt with on a later round.
        if (comment >= 0 && comment < open) {
            const qsizetype commentEnd = lower.indexOf("-->", comment + 4);
            // A comment with no end runs to the end of the page, so no more blocks are read.
            if (commentEnd < 0) break;
            from = commentEnd + 3;
            continue;
        }
        const qsizetype tagEnd = lower.indexOf('>', open);
        // A tag with no '>', or a script with no closing tag, ends the search, and the blocks
        // found so far are kept.
        if (tagEnd < 0) break;
        const qsizetype close = lower.indexOf("</script", tagEnd);
        if (close < 0) break;
        const QByteArray tag = lower.mid(open, tagEnd - open);
        // The type attribute may appear anywhere in the opening tag, for example "<script id=x
        // type=\"application/ld+json\">".
        if (tag.contains("application/ld+json")) {
            QByteArray block = page.mid(tagEnd + 1, close - tagEnd - 1).trimmed();
            // Wrappers some pages put around the data.
            for (const auto& [start, end] : {std::pair<const char*, const char*>{"<![CDATA[", "]]>"},
                                             std::pair<const char*, const char*>{"<!--", "-->"},
                                             std::pair<const char*, const char*>{"//<![CDATA[", "//]]>"}}) {
                // A wrapper is removed only when both of its ends are present. For example
                // "<![CDATA[ {...} ]]>" becomes "{...}".
                if (block.startsWith(start) && block.endsWith(end))
                    block = block.mid(qstrlen(start), block.size() - qstrlen(start) - qstrlen(end)).trimmed();
            }
            blocks << block;
        }
        // This steps past the 8 characters of "</script". The '>' that follows is passed over by
        // the next search for "<script".
        from = close + 8;
    }
    return blocks;
}

} // namespace

QString plainTextOfHtml(const QString& html) {
    static const QHash<QString, QString> named{
        {"amp", "&"},         {"lt", "<"},          {"gt", ">"},          {"quot", "\""},       {"apos", "'"},
        {"nbsp", " "},        {"frac12", "\u00BD"}, {"frac14", "\u00BC"}, {"frac34", "\u00BE"}, {"frac13", "\u2153"},
        {"frac23", "\u2154"}, {"frac18", "\u215B"}, {"frac38", "\u215C"}, {"frac58", "\u215D"}, {"frac78", "\u215E"},
        {"ndash", "\u2013"},  {"mdash", "\u2014"},  {"deg", "\u00B0"},    {"rsquo", "\u2019"},  {"lsquo", "\u2018"},
        {"ldquo", "\u201C"},  {"rdquo", "\u201D"},  {"hellip", "\u2026"}, {"eacute", "\u00E9"}, {"egrave", "\u00E8"},
        {"ecirc", "\u00EA"},  {"agrave", "\u00E0"}, {"acirc", "\u00E2"},  {"icirc", "\u00EE"},  {"ccedil", "\u00E7"},
        {"uuml", "\u00FC"},   {"ouml", "\u00F6"},   {"auml", "\u00E4"},   {"ntilde", "\u00F1"}, {"szlig", "\u00DF"},
        {"times", "\u00D7"},  {"frasl", "\u2044"},  {"reg", "\u00AE"},    {"copy", "\u00A9"},   {"trade", "\u2122"},
    };
    // Line breaks of block tags become line ends; every other tag goes.
    QString text = html;
    // These are <br>, </p>, </li>, </div> and </h1> to </h9>, with any attributes. The \b makes a
    // tag such as "<brx>" not count as a break.
    static const QRegularExpression breaks(QStringLiteral("<\\s*(br|/p|/li|/div|/h\\d)\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    // A '<' with no '>' within 2000 characters stays in the text, for example "5 < 10". Tags are
    // removed before references are decoded, so "&lt;b&gt;" ends as the text "<b>" and is not
    // removed.
    static const QRegularExpression tags(QStringLiteral("<[^>]{0,2000}>"));
    text.replace(breaks, QStringLiteral("\n"));
    text.replace(tags, QString());
    // Character references, once: "&amp;frac12;" is the text "&frac12;", as a browser shows it.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out += text[i];
            continue;
        }
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
        // From '&' to ';' may span at most 12 characters. In "salt & pepper; to taste" the ';' is
        // too far off, so the '&' is kept as written.
        if (semi < 0 || semi - i > 12) {
            out += text[i];
            continue;
        }
        const QString name = text.mid(i + 1, semi - i - 1);
        bool ok = false;
        char32_t code = 0;
        // The prefix ignores letter case, so "&#X2153;" and "&#x2153;" both give U+2153.
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        // Zero, values above U+10FFFF and lone surrogate values are not characters. They fall
        // through to the named lookup, which has no "#" names, so the '&' stays as written.
        if (ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
            out += QString::fromUcs4(&code, 1);
            // The loop's ++i then steps past the ';'.
            i = semi;
        } else if (const auto it = named.constFind(name); it != named.constEnd()) {
            out += *it;
            i = semi;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool readRecipeData(const QByteArray& bytes, bool wholeJson, PageRecipe& recipe) {
    QList<QByteArray> blocks = wholeJson ? QList<QByteArray>{bytes} : jsonBlocks(bytes);
    QJsonObject found;
    bool ok = false;
    // Blocks that do not parse are skipped, and the first block holding a recipe wins.
    for (const QByteArray& block : blocks) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(block, &error);
        if (error.error != QJsonParseError::NoError) continue;
        const QJsonValue root = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        if (findRecipe(root, found, 0)) {
            ok = true;
            break;
        }
    }
    if (!ok) return false;
    recipe.title = textOf(found.value(QStringLiteral("name")));
    const QJsonValue yield = found.value(QStringLiteral("recipeYield"));
    // The longest text wins and ties keep the earlier one. For ["4", "4 servings"], the yield is
    // "4 servings".
    if (yield.isArray()) {
        // ["4", "4 servings"]: the one with words says more.
        for (const QJsonValue& y : yield.toArray())
            if (recipe.yield.isEmpty() || textOf(y).size() > recipe.yield.size()) recipe.yield = textOf(y);
    } else {
        recipe.yield = textOf(yield);
    }
    QJsonValue lines = found.value(QStringLiteral("recipeIngredient"));
    // The older "ingredients" key is read only when "recipeIngredient" is missing altogether.
    if (lines.isUndefined()) lines = found.value(QStringLiteral("ingredients"));
    if (lines.isString()) {
        for (const QString& line : plainTextOfHtml(lines.toString()).split(QLatin1Char('\n')))
            if (!line.simplified().isEmpty()) recipe.ingredients << line.simplified();
    } else {
        // A value that is neither a string nor an array gives an empty list, so no lines are
        // added.
        for (const QJsonValue& line : lines.toArray()) {
            const QString text = textOf(line);
            if (!text.isEmpty()) recipe.ingredients << text;
        }
    }
    addSteps(found.value(QStringLiteral("recipeInstructions")), recipe.directions, 0);
    return true;
}

QString recipeAsText(const PageRecipe& recipe) {
    QString text;
    if (!recipe.title.isEmpty()) text += recipe.title + QLatin1Char('\n');
    if (!recipe.yield.isEmpty()) {
        // A bare number is a number of servings.
        bool number = false;
        recipe.yield.toDouble(&number);
        text += (number ? QStringLiteral("Serves ") : QStringLiteral("Yield: ")) + recipe.yield + QLatin1Char('\n');
    }
    // The heading is written even when there are no ingredient lines; "Directions" is written only
    // when there are steps.
    text += QStringLiteral("Ingredients\n");
    for (const QString& line : recipe.ingredients)
        text += line + QLatin1Char('\n');
    if (!recipe.directions.isEmpty()) {
        text += QStringLiteral("Directions\n");
        for (const QString& step : recipe.directions)
            text += step + QLatin1Char('\n');
    }
    return text;
}

OpenedFile readRecipeFile(const QString& path) {
    OpenedFile opened;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        opened.message = QStringLiteral("%1 could not be read: %2").arg(name, file.errorString());
        return opened;
    }
    // The size is checked before the file is read. With a limit of 32 MiB, the message says "32
    // MB".
    if (file.size() > RecipeFileLimit) {
        opened.message = QStringLiteral("%1 could not be read: it is larger than %2 MB.")
                             .arg(name)
                             .arg(RecipeFileLimit / (1024 * 1024));
        return opened;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        opened.message = QStringLiteral("%1 could not be read: %2").arg(name, file.errorString());
        return opened;
    }
    // The suffix is lower-cased, so "Recipe.JSON" is parsed as JSON. Suffixes other than txt and
    // json, such as html, are searched for script blocks.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("txt")) {
        opened.ok = true;
        opened.text = QString::fromUtf8(bytes);
        return opened;
    }
    PageRecipe recipe;
    if (!readRecipeData(bytes, suffix == QLatin1String("json"), recipe)) {
        opened.message = QStringLiteral("No recipe was found in %1.").arg(name);
        return opened;
    }
    opened.ok = true;
    opened.text = recipeAsText(recipe);
    return opened;
}

} // namespace saporel
