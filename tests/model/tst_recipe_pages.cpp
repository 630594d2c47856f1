// Recipes read from saved web pages and from .json and .txt files, as Open File… reads them: which
// block of a page is the recipe, how a file's kind decides how it is read, the text handed to the
// line reader, and the decoding of character references.

#include "import/RecipePage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace saporel;

namespace {

// The recipe the tests expect: a line with a whole number and a fraction, one in grams.
const QByteArray LentilRecipe = R"({"@context": "https://schema.org", "@type": "Recipe",
  "name": "Green Lentil Supper", "recipeYield": "3",
  "recipeIngredient": ["1 <b>1/2</b>&nbsp;cups green lentils", "250 g leeks, sliced", "2 &frac12; tbsp butter"],
  "recipeInstructions": [{"@type": "HowToStep", "text": "Simmer the lentils."}, "Melt the butter with the leeks."]})";

const QString LentilText = QStringLiteral("Green Lentil Supper\nServes 3\nIngredients\n"
                                          "1 1/2 cups green lentils\n250 g leeks, sliced\n2 \u00BD tbsp butter\n"
                                          "Directions\nSimmer the lentils.\nMelt the butter with the leeks.\n");

QByteArray ldJson(const QByteArray& data) {
    return "<script type=\"application/ld+json\">" + data + "</script>\n";
}

// An old recipe a page may still carry.
const QByteArray OldFudge = R"({"@type": "Recipe", "name": "Old Fudge", "recipeIngredient": ["9 cups sugar"]})";

} // namespace

class RecipePagesTest : public QObject {
    Q_OBJECT
  private slots:
    void theRecipeOfAPage_data();
    void theRecipeOfAPage();
    void filesAreReadByTheirKind();
    void pageToText();
    void characterReferences_data();
    void characterReferences();
};

// A page's recipe is its first JSON-LD Recipe that the page really holds: not one inside an HTML
// comment, not an object in a plain script.
void RecipePagesTest::theRecipeOfAPage_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("title"); // empty: no recipe

    const QByteArray plainScript =
        "<script>window.teaser = {\"@type\": \"Recipe\", \"name\": \"Teaser\", \"recipeIngredient\": [\"1 cup salt\"]};"
        "</script>\n";
    QTest::newRow("commented-out block, plain script, then the recipe")
        << "<html><head><title>Supper</title>\n<!-- the old recipe\n" + ldJson(OldFudge) + "-->\n" + plainScript +
               ldJson(LentilRecipe) + "</head><body><p>1 cup salt</p></body></html>"
        << "Green Lentil Supper";
    QTest::newRow("comment between two blocks")
        << "<!-- --><p>x</p><!--" + ldJson(OldFudge) + "-->" + ldJson(LentilRecipe) << "Green Lentil Supper";
    QTest::newRow("a comment marker inside a script is the script's")
        << "<script>var a = '<!--';</script>" + ldJson(LentilRecipe) + "<!-- -->" << "Green Lentil Supper";
    QTest::newRow("the block's own comment wrapper")
        << ldJson("<!--\n" + LentilRecipe + "\n-->") << "Green Lentil Supper";
    QTest::newRow("a comment left open runs to the end")
        << "<!-- unfinished\n" + ldJson(OldFudge) << QString();
    QTest::newRow("only a commented-out block") << "<!--" + ldJson(OldFudge) + "-->" << QString();
    QTest::newRow("only a plain script") << plainScript << QString();
}

void RecipePagesTest::theRecipeOfAPage() {
    QFETCH(QByteArray, page);
    QFETCH(QString, title);
    PageRecipe recipe;
    QCOMPARE(readRecipeData(page, false, recipe), !title.isEmpty());
    QCOMPARE(recipe.title, title);
    if (!title.isEmpty()) QCOMPARE(recipeAsText(recipe), LentilText);
}

// Open File… reads a .json file as JSON-LD, a .txt file as the recipe's text, and a saved page
// for its blocks.
void RecipePagesTest::filesAreReadByTheirKind() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray typed = QStringLiteral("Toast\n\u00BD tsp butter\n").toUtf8() + ldJson(OldFudge);
    const struct {
        const char* name;
        QByteArray bytes;
        bool ok;
        QString textOrMessage;
    } cases[] = {
        {"supper.json", LentilRecipe, true, LentilText},
        {"supper.JSON", "[" + LentilRecipe + "]", true, LentilText},
        {"supper.html", "<html>" + ldJson(LentilRecipe) + "</html>", true, LentilText},
        {"fudge.txt", typed, true, QString::fromUtf8(typed)},
        // A page saved under .json is no JSON document.
        {"page.json", "<html>" + ldJson(LentilRecipe) + "</html>", false, "No recipe was found in page.json."},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const OpenedFile opened = readRecipeFile(path);
        QVERIFY2(opened.ok == c.ok, c.name);
        QCOMPARE(c.ok ? opened.text : opened.message, c.textOrMessage);
    }
}

// The text handed to the reader keeps every line's quantity and unit as the page gives them.
void RecipePagesTest::pageToText() {
    PageRecipe recipe;
    recipe.title = "Flatbread";
    recipe.yield = "2 rounds";
    recipe.ingredients = {"1 1/4 cups plain flour", "\u00BD tsp salt", "3/4 cup warm water"};
    QCOMPARE(recipeAsText(recipe), QString("Flatbread\nYield: 2 rounds\nIngredients\n1 1/4 cups plain flour\n"
                                           "\u00BD tsp salt\n3/4 cup warm water\n"));

    // From the page: tags and spaces between the figures and the unit go, the figures stay.
    recipe = PageRecipe();
    QVERIFY(readRecipeData(ldJson(R"({"@type": "Recipe", "name": "Sauce", "recipeIngredient":
        "<ul><li>1&nbsp;<span>&frac34;</span> cups&#160;tomatoes</li><li>12.5 ml vinegar</li></ul>"})"),
                           false, recipe));
    QCOMPARE(recipe.ingredients, QStringList({"1 \u00BE cups tomatoes", "12.5 ml vinegar"}));
}

// Each reference decoded once, to the character it names.
void RecipePagesTest::characterReferences_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");
    QTest::newRow("halves") << "&frac12; cup" << "\u00BD cup";
    QTest::newRow("quarters") << "&frac14; &frac34;" << "\u00BC \u00BE";
    QTest::newRow("numbered") << "&#189;&#x2153;&#X215B;" << "\u00BD\u2153\u215B";
    QTest::newRow("encoded twice stays once decoded") << "&amp;frac12; &amp;amp;" << "&frac12; &amp;";
    QTest::newRow("no reference") << "salt & pepper; AT&T &unknown; &#xD800; &" << "salt & pepper; AT&T &unknown; &#xD800; &";
    QTest::newRow("tags and breaks") << "<p>1 cup <b>rice</b></p>2 cups<br/>water" << "1 cup rice\n2 cups\nwater";
}

void RecipePagesTest::characterReferences() {
    QFETCH(QString, html);
    QTEST(plainTextOfHtml(html), "text");
}

QTEST_GUILESS_MAIN(RecipePagesTest)
#include "tst_recipe_pages.moc"
