// The data model on its own: every change writes its file first and is announced by its signal;
// a recipe change or an ingredient replacement whose write fails changes and announces nothing,
// while adding and removing an ingredient keep the change (and announce it) even then.

#include "model/CodePage.h"
#include "model/RecipeBook.h"
#include "store/NutrientFigures.h"
#include "store/RecipeStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace saporel;

namespace {

namespace fs = std::filesystem;

// Builds the text of a recipe with yield "4", one line of 2 cup Water, and the given directions,
// so two recipes differ only by name or directions.
std::string recipe(const std::string& name, const std::string& directions = "Boil.") {
    return makeRecipeText(name, "4", {makeIngredientLine("Water", false, "2", "cup")}, directions);
}

// An ingredient record with one cup measure, 100 calories and 1 g of fat; MeasureKind is derived
// from the two measures, not set by hand, so the record carries the same kind the code computes
// elsewhere.
IngredientRecord named(const QString& name) {
    IngredientRecord r;
    r.Name = saporel::fromQString(name);
    r.Qty1 = 1;
    r.Measure1 = "cup";
    r.Calories = 100;
    r.FatGrams = 1;
    r.MeasureKind = computeMeasureKind(r.Measure1, r.Measure2);
    return r;
}

// Reads the file as raw bytes so CR LF endings and record padding stay as written; a file that
// cannot be opened gives an empty string, because the iterator on a failed stream is already at
// its end.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names in the order the table holds them, not sorted, so tests can tell the stored order from the
// sorted lists the signals carry.
QStringList recipeNames(const RecipeBook& book) {
    QStringList names;
    for (const RecipeEntry& entry : book.recipes())
        names << saporel::toQString(entry.Name);
    return names;
}

// Same as recipeNames: table order, not the sorted order of ingredientsLoaded.
QStringList ingredientNames(const RecipeBook& book) {
    QStringList names;
    for (const IngredientRecord& record : book.ingredients().records())
        names << saporel::toQString(record.Name);
    return names;
}

// A book on the data files of a fresh directory, holding `recipes` and `ingredients`.
struct Fixture {
    // Declared before book, so the directory exists while the constructor sets paths and is
    // removed only after book is destroyed.
    QTemporaryDir dir;
    RecipeBook book;
    // Each ingredient and recipe is written to its file as it is added, so a test starts with both
    // data files already on disk.
    explicit Fixture(const QStringList& ingredients = {}, const std::vector<std::string>& recipes = {}) {
        book.setIngredientFile(path("Ing.dat"));
        book.setRecipeFile(path("Recipe.Dat"));
        for (const QString& name : ingredients)
            book.addIngredientKeptOnWriteFailure(named(name));
        // The name is cut from the recipe's own text: the characters after the first one, up to
        // NameEndMark. For a text beginning with one mark character, then "Soup", then
        // NameEndMark, this gives "Soup".
        for (const std::string& r : recipes)
            book.addRecipe(r.substr(1, r.find(NameEndMark) - 1), r);
    }
    fs::path path(const char* file) const { return fs::path(dir.path().toStdString()) / file; }
    // The rename over the data file fails: a non-empty directory stands in its place.
    void blockFile(const char* file) {
        // Only the book's path is moved to the blocked place; the real file at path(file) keeps
        // its bytes, so tests can compare them afterwards. Any name other than "Ing.dat" redirects
        // the recipe file.
        const fs::path blocked = path("blocked") / file;
        fs::create_directories(blocked / "inside");
        std::ofstream(blocked / "inside" / "x") << "x";
        if (std::string(file) == "Ing.dat")
            book.setIngredientFile(blocked);
        else
            book.setRecipeFile(blocked);
    }
};

} // namespace

class RecipeBookTest : public QObject {
    Q_OBJECT
  private slots:
    void startsEmptyWithTheFixedFileNames();
    void loadingAnnouncesSortedIngredientsAndRecipesInTableOrder();
    void ingredientAddedAndRemoved();
    void ingredientReplacedInPlace();
    void recipeAddedRemovedAndReplaced();
    void failedRecipeWriteChangesAndAnnouncesNothing_data();
    void failedRecipeWriteChangesAndAnnouncesNothing();
    void failedIngredientWrite();
    void nutrientFiguresFollowTheIngredient();
    void ingredientRenamedInRecipeLines_data();
    void ingredientRenamedInRecipeLines();
};

// A default book has the relative file names and holds nothing until a load is called.
void RecipeBookTest::startsEmptyWithTheFixedFileNames() {
    const RecipeBook book;
    QCOMPARE(book.ingredientFile(), fs::path("Ing.dat"));
    QCOMPARE(book.recipeFile(), fs::path("Recipe.Dat"));
    QVERIFY(book.ingredients().empty());
    QVERIFY(book.recipeText().empty());
    QVERIFY(book.recipes().empty());
}

void RecipeBookTest::loadingAnnouncesSortedIngredientsAndRecipesInTableOrder() {
    // The fixture writes both files; a second book then reads them, as a program started later
    // would.
    Fixture written({"pear", "éclair", "Apple", "Zest", "banana", "Éclair", "apple"},
                    {recipe("Soup"), recipe("apple pie")});
    RecipeBook book;
    book.setIngredientFile(written.path("Ing.dat"));
    book.setRecipeFile(written.path("Recipe.Dat"));
    QSignalSpy ingredientsLoaded(&book, &RecipeBook::ingredientsLoaded);
    QSignalSpy recipesLoaded(&book, &RecipeBook::recipesLoaded);

    // ingredientsLoaded fires once, with the sorted names as its first argument, while the table
    // keeps the order of the file.
    QVERIFY(book.loadIngredients());
    QCOMPARE(ingredientsLoaded.count(), 1);
    // The order of the sorted lists: letter case ignored (accented letters too, which come after
    // the plain ones), then capitals first.
    QCOMPARE(ingredientsLoaded.at(0).at(0).toStringList(),
             (QStringList{"Apple", "apple", "banana", "pear", "Zest", "Éclair", "éclair"}));
    QCOMPARE(ingredientNames(book), (QStringList{"pear", "éclair", "Apple", "Zest", "banana", "Éclair", "apple"}));

    // Reading the recipe file fills recipeText only; recipesLoaded waits for parseRecipes.
    QVERIFY(book.loadRecipeText());
    QCOMPARE(recipesLoaded.count(), 0); // only parsing fills the table
    book.parseRecipes();
    QCOMPARE(recipesLoaded.count(), 1);
    // Table order, not sorted: ignoring case, "apple pie" would sort before "Soup", yet "Soup"
    // comes first, as in the file.
    QCOMPARE(recipesLoaded.at(0).at(0).toStringList(), (QStringList{"Soup", "apple pie"}));
    QCOMPARE(recipeNames(book), (QStringList{"Soup", "apple pie"}));

    // Missing files: created empty, announced as empty lists.
    RecipeBook fresh;
    QTemporaryDir empty;
    fresh.setIngredientFile(fs::path(empty.path().toStdString()) / "Ing.dat");
    QSignalSpy none(&fresh, &RecipeBook::ingredientsLoaded);
    // A missing ingredient file counts as a successful load: it is created empty and an empty list
    // is announced.
    QVERIFY(fresh.loadIngredients());
    QCOMPARE(none.count(), 1);
    QVERIFY(none.at(0).at(0).toStringList().isEmpty());
    QVERIFY(fs::exists(fresh.ingredientFile()));
}

void RecipeBookTest::ingredientAddedAndRemoved() {
    Fixture f;
    QSignalSpy added(&f.book, &RecipeBook::ingredientAdded);
    QSignalSpy removed(&f.book, &RecipeBook::ingredientRemoved);

    for (const char* name : {"Milk", "Flour", "Egg"})
        QVERIFY(f.book.addIngredientKeptOnWriteFailure(named(name)));
    QCOMPARE(added.count(), 3);
    QCOMPARE(added.at(1), (QVariantList{QString("Flour")}));
    // Each record takes 146 bytes in Ing.dat, so three records give 438 bytes.
    QCOMPARE(fileBytes(f.path("Ing.dat")).size(), std::size_t(3 * 146));

    // Exact names only; a name not stored announces nothing.
    QVERIFY(f.book.removeIngredientKeptOnWriteFailure("milk"));
    QCOMPARE(removed.count(), 0);
    // Surrounding spaces are ignored, but case is not: " Milk " removes Milk.
    QVERIFY(f.book.removeIngredientKeptOnWriteFailure(" Milk "));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QString("Milk"));
    // Milk, Flour, Egg minus Milk gives Egg, Flour: the last record fills the freed slot instead
    // of the rest shifting down.
    QCOMPARE(ingredientNames(f.book), (QStringList{"Egg", "Flour"})); // the last moved into the place
    // Two records remain, 292 bytes.
    QCOMPARE(fileBytes(f.path("Ing.dat")).size(), std::size_t(2 * 146));
}

void RecipeBookTest::ingredientReplacedInPlace() {
    Fixture f({"Milk", "Flour", "Egg"});
    QSignalSpy replaced(&f.book, &RecipeBook::ingredientReplaced);
    QSignalSpy added(&f.book, &RecipeBook::ingredientAdded);
    QSignalSpy removed(&f.book, &RecipeBook::ingredientRemoved);

    // One ingredientReplaced carries the old and the new name; the add and remove signals stay
    // silent, and the record keeps index 1.
    QVERIFY(f.book.replaceIngredient(1, named("Bread flour")));
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.at(0), (QVariantList{QString("Flour"), QString("Bread flour")}));
    QCOMPARE(ingredientNames(f.book), (QStringList{"Milk", "Bread flour", "Egg"}));
    // The second record starts at byte 146, with the name at its start.
    QCOMPARE(fileBytes(f.path("Ing.dat")).substr(146, 11), std::string("Bread flour"));
    QCOMPARE(added.count() + removed.count(), 0);

    // Index 3 equals the count of records, so nothing is replaced or announced, yet the call
    // reports success.
    QVERIFY(f.book.replaceIngredient(3, named("Nothing"))); // beyond the end: nothing happens
    QCOMPARE(replaced.count(), 1);
}

void RecipeBookTest::recipeAddedRemovedAndReplaced() {
    Fixture f;
    QSignalSpy added(&f.book, &RecipeBook::recipeAdded);
    QSignalSpy removed(&f.book, &RecipeBook::recipeRemoved);

    // The name is trimmed before it is stored and announced; hasRecipe then matches ignoring case
    // and leading spaces.
    QVERIFY(f.book.addRecipe("  Soup ", recipe("Soup")));
    QVERIFY(f.book.addRecipe("Stew", recipe("Stew")));
    QVERIFY(f.book.addRecipe("Pie", recipe("Pie")));
    QCOMPARE(added.count(), 3);
    QCOMPARE(added.at(0).at(0).toString(), QString("Soup"));
    QVERIFY(f.book.hasRecipe(" SOUP"));

    // Replace: announced as the removal of the stored name and the addition of the new one.
    QVERIFY(f.book.replaceRecipe("stew", "Beef Stew", recipe("Beef Stew", "Simmer.")));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QString("Stew"));
    QCOMPARE(added.count(), 4);
    QCOMPARE(added.at(3).at(0).toString(), QString("Beef Stew"));
    QCOMPARE(recipeNames(f.book), (QStringList{"Soup", "Pie", "Beef Stew"}));
    // The file holds the recipe text followed by one CR LF.
    QCOMPARE(fileBytes(f.path("Recipe.Dat")), f.book.recipeText() + "\r\n");

    // The removal signal carries the name as passed ("soup"), not the stored "Soup". Pie stays
    // second because Beef Stew, the last entry, takes the freed slot first.
    QVERIFY(f.book.removeRecipe("soup"));
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed.at(1).at(0).toString(), QString("soup"));
    QCOMPARE(recipeNames(f.book), (QStringList{"Beef Stew", "Pie"}));
    QVERIFY(f.book.removeRecipe("Cake")); // not stored: nothing to announce
    QCOMPARE(removed.count(), 2);
    // Replacing a name not stored only appends, so one more addition is announced and no removal.
    QVERIFY(f.book.replaceRecipe("Cake", "Cake", recipe("Cake"))); // not stored: appended
    QCOMPARE(removed.count(), 2);
    QCOMPARE(added.count(), 5);
    QCOMPARE(recipeNames(f.book), (QStringList{"Beef Stew", "Pie", "Cake"}));

    QVERIFY(f.book.removeRecipe("Pie"));
    QVERIFY(f.book.removeRecipe("Beef Stew"));
    QVERIFY(f.book.removeRecipe("Cake"));
    QCOMPARE(removed.count(), 5);
    QVERIFY(f.book.recipeText().empty());
    // Removing the last recipe deletes Recipe.Dat instead of leaving an empty file.
    QVERIFY(!fs::exists(f.path("Recipe.Dat"))); // the last recipe takes the file with it
}

void RecipeBookTest::failedRecipeWriteChangesAndAnnouncesNothing_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("add") << "add";
    QTest::newRow("remove") << "remove";
    QTest::newRow("replace") << "replace";
}

void RecipeBookTest::failedRecipeWriteChangesAndAnnouncesNothing() {
    QFETCH(QString, change);
    // Both recipes are on disk before the path is redirected, so bytesBefore is the real file's
    // content.
    Fixture f({}, {recipe("Soup"), recipe("Stew")});
    const std::string textBefore = f.book.recipeText();
    const std::string bytesBefore = fileBytes(f.path("Recipe.Dat"));
    f.blockFile("Recipe.Dat");
    QSignalSpy added(&f.book, &RecipeBook::recipeAdded);
    QSignalSpy removed(&f.book, &RecipeBook::recipeRemoved);

    FileResult result;
    if (change == "add") result = f.book.addRecipe("Pie", recipe("Pie"));
    if (change == "remove") result = f.book.removeRecipe("Soup");
    if (change == "replace") result = f.book.replaceRecipe("Soup", "Soup", recipe("Soup", "Stir."));
    // The FileResult converts to false and carries a non-empty reason.
    QVERIFY(!result);
    QVERIFY(!result.reason.empty());
    QCOMPARE(added.count() + removed.count(), 0);
    QCOMPARE(f.book.recipeText(), textBefore);
    QCOMPARE(recipeNames(f.book), (QStringList{"Soup", "Stew"}));
    QCOMPARE(fileBytes(f.path("Recipe.Dat")), bytesBefore);
}

void RecipeBookTest::failedIngredientWrite() {
    Fixture f({"Milk", "Flour"});
    const std::string bytesBefore = fileBytes(f.path("Ing.dat"));
    f.blockFile("Ing.dat");
    QSignalSpy added(&f.book, &RecipeBook::ingredientAdded);
    QSignalSpy removed(&f.book, &RecipeBook::ingredientRemoved);
    QSignalSpy replaced(&f.book, &RecipeBook::ingredientReplaced);

    // Replacing is transactional.
    QVERIFY(!f.book.replaceIngredient(0, named("Cream")));
    QCOMPARE(replaced.count(), 0);
    QCOMPARE(ingredientNames(f.book), (QStringList{"Milk", "Flour"}));

    // Adding and removing keep their change in memory, and the lists hear of it.
    QVERIFY(!f.book.addIngredientKeptOnWriteFailure(named("Egg")));
    QCOMPARE(added.count(), 1);
    QVERIFY(!f.book.removeIngredientKeptOnWriteFailure("Milk"));
    QCOMPARE(removed.count(), 1);
    // Removing Milk from Milk, Flour, Egg moves Egg into slot 0, as in the unblocked case.
    QCOMPARE(ingredientNames(f.book), (QStringList{"Egg", "Flour"}));
    // The writes went to the blocked path, so the real Ing.dat keeps its two records.
    QCOMPARE(fileBytes(f.path("Ing.dat")), bytesBefore);
}

void RecipeBookTest::nutrientFiguresFollowTheIngredient() {
    Fixture f({"Milk", "Flour"}, {makeRecipeText("Sauce", "2", {makeIngredientLine("Milk", true, "1", "cup")}, "")});
    f.book.setNutrientFile(f.path("Nutrients.dat"));
    // A missing nutrient file still loads, and unlike Ing.dat it is not created until figures are
    // set.
    QVERIFY(f.book.loadNutrientFigures().read);
    QVERIFY(!fs::exists(f.path("Nutrients.dat")));
    ExtraNutrients milk;
    milk[Extra::Calcium] = 300;
    milk[Extra::SaturatedFat] = 4.6;
    QVERIFY(f.book.setNutrientFigures("Milk", milk));

    // What a program started now would read from the two files.
    const auto onDisk = [&f](const char* name) {
        // A fresh table and figures read from both files, so figures are found through the names
        // in Ing.dat.
        IngredientTable table;
        NutrientFigures figures;
        LoadIngredients(f.path("Ing.dat"), table);
        loadNutrientFile(f.path("Nutrients.dat"), table, figures);
        return figures.figuresOf(name);
    };
    QVERIFY(onDisk("Milk") == milk);

    // A rename in the recipes keeps the figures under the new name.
    QVERIFY(f.book.replaceIngredientRenamingRecipeLines(0, named("Whole milk")));
    QVERIFY(onDisk("Whole milk") == milk);
    QVERIFY(onDisk("Milk") == ExtraNutrients{});
    QVERIFY(f.book.nutrientFigures().figuresOf("Whole milk") == milk);

    // An edit whose Ing.dat write never happens, as when the program is killed between the
    // two writes: the figures on disk stay with the record on disk.
    ExtraNutrients cream;
    cream[Extra::SaturatedFat] = 23;
    const fs::path ingredients = f.book.ingredientFile();
    f.blockFile("Ing.dat");
    // The figures to save go in as the third argument; with Ing.dat blocked, Nutrients.dat keeps
    // the figures under "Whole milk", the name still on disk.
    QVERIFY(!f.book.replaceIngredient(0, named("Cream"), cream));
    QVERIFY(onDisk("Whole milk") == milk);
    QVERIFY(onDisk("Cream") == ExtraNutrients{});
    // Puts the book back on the real Ing.dat so the same edit can succeed.
    f.book.setIngredientFile(ingredients);

    // The edit done: new figures with the new record.
    QVERIFY(f.book.replaceIngredient(0, named("Cream"), cream));
    QVERIFY(onDisk("Cream") == cream);
    QVERIFY(onDisk("Whole milk") == ExtraNutrients{});

    // A deletion takes them away; an ingredient of that name added later starts unknown.
    f.book.removeIngredientKeptOnWriteFailure("Cream");
    QVERIFY(fileBytes(f.path("Nutrients.dat")).find("Cream") == std::string::npos);
    f.book.addIngredientKeptOnWriteFailure(named("Cream"));
    QVERIFY(onDisk("Cream") == ExtraNutrients{});
    // The only figures, moved from Milk to Whole milk to Cream, left with Cream's removal, so none
    // remain.
    QVERIFY(f.book.nutrientFigures().empty());
}

void RecipeBookTest::ingredientRenamedInRecipeLines_data() {
    QTest::addColumn<QString>("blocked"); // the data file whose write fails, or none
    QTest::newRow("both written") << QString();
    QTest::newRow("Recipe.Dat fails") << "Recipe.Dat";
    QTest::newRow("Ing.dat fails after Recipe.Dat") << "Ing.dat";
}

void RecipeBookTest::ingredientRenamedInRecipeLines() {
    QFETCH(QString, blocked);
    // A Bread recipe whose one line names the given flour, so the expected text after a rename can
    // be built the same way.
    const auto bread = [](const char* flour) {
        return makeRecipeText("Bread", "1", {makeIngredientLine(flour, true, "3", "cup")}, "Knead.");
    };
    Fixture f({"Milk", "Flour"}, {recipe("Soup"), bread("flour")});
    // The recipe line says "flour", yet it counts for "Flour": the match ignores case, and Soup
    // names only Water.
    QCOMPARE(f.book.recipesNamingIngredient("Flour"), 1);
    const std::string recipesBefore = fileBytes(f.path("Recipe.Dat"));
    const std::string ingredientsBefore = fileBytes(f.path("Ing.dat"));
    QSignalSpy replaced(&f.book, &RecipeBook::ingredientReplaced);
    QSignalSpy renamed(&f.book, &RecipeBook::ingredientRenamedInRecipes);
    if (!blocked.isEmpty()) f.blockFile(blocked.toLatin1().constData());

    // A rename rewrites Recipe.Dat and then Ing.dat.
    const RecipeBook::EditOutcome outcome = f.book.replaceIngredientRenamingRecipeLines(1, named("Rye flour"));
    if (blocked.isEmpty()) {
        QVERIFY(outcome);
        QCOMPARE(replaced.count(), 1);
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0), (QVariantList{QString("Flour"), QString("Rye flour")}));
        QCOMPARE(ingredientNames(f.book), (QStringList{"Milk", "Rye flour"}));
        // The line in Bread now names "Rye flour"; Soup is unchanged.
        QCOMPARE(f.book.recipeText(), recipe("Soup") + bread("Rye flour"));
        QCOMPARE(fileBytes(f.path("Recipe.Dat")), f.book.recipeText() + "\r\n");
        // Same record layout as above: the second record's name starts at byte 146.
        QCOMPARE(fileBytes(f.path("Ing.dat")).substr(146, 9), std::string("Rye flour"));
        return;
    }
    // Nothing changed in memory or on disk; Recipe.Dat, when written first, was put back.
    QVERIFY(!outcome);
    QVERIFY(!outcome.written.reason.empty());
    // The failed file is the blocked one, whose path the book now holds.
    const fs::path failed = blocked == "Ing.dat" ? f.book.ingredientFile() : f.book.recipeFile();
    QCOMPARE(outcome.failedFile, failed);
    QVERIFY(outcome.restored);
    // After any failure, nothing is kept renamed: memory, both files and the signals show the
    // state before the call.
    QVERIFY(!outcome.recipesKeptRenamed);
    QCOMPARE(replaced.count() + renamed.count(), 0);
    QCOMPARE(ingredientNames(f.book), (QStringList{"Milk", "Flour"}));
    QCOMPARE(f.book.recipeText(), recipe("Soup") + bread("flour"));
    QCOMPARE(fileBytes(f.path("Recipe.Dat")), recipesBefore);
    QCOMPARE(fileBytes(f.path("Ing.dat")), ingredientsBefore);
}

QTEST_GUILESS_MAIN(RecipeBookTest)
#include "tst_recipebook.moc"
