#pragma once
// Every Yes/No question the program asks, by its title: the answer its default button gives
// (what Enter or a hurried click answers), which is the one that loses nothing, and where the cook
// meets it. ModalHelper checks every expected question against this table, and tst_questions
// brings each one up and answers it with Enter.

#include <QMessageBox>
#include <QString>

#include <optional>
#include <vector>

namespace saporel::test {

struct Question {
    const char* title;
    QMessageBox::StandardButton safeAnswer;
    const char* where; // how the cook brings it up
};

inline const std::vector<Question>& questions() {
    static const std::vector<Question> table = {
        {"Quit?", QMessageBox::No, "Quit with an unsaved recipe in the builder or ingredient in the wizard"},
        {"Start Over?", QMessageBox::No, "Start Over in the builder or in the wizard with something entered"},
        {"Delete?", QMessageBox::No, "Delete in the viewer (a recipe) or in the browser (an ingredient)"},
        // No would leave recipes naming an ingredient that no longer exists.
        {"Rename in Recipes?", QMessageBox::Yes, "Finish in the wizard after renaming an ingredient recipes use"},
        {"Leave the Edit?", QMessageBox::No, "Another window's toolbar image while editing an ingredient"},
        {"Edit Ingredient?", QMessageBox::No, "Edit in the browser with an ingredient half entered in the wizard"},
        {"Houston we have a problem.", QMessageBox::Yes, "Finish in the wizard with figures that disagree"},
        {"No Directions?", QMessageBox::Yes, "Finish and Save in the builder with no directions"},
        {"No Printer", QMessageBox::Yes, "Print in the viewer on a machine without a printer"},
        {"Rows to Check", QMessageBox::No, "Add to Recipe in the import with rows that want a look"},
    };
    return table;
}

// The safe answer of the question with this title; nothing for a title the table lacks.
inline std::optional<QMessageBox::StandardButton> safeAnswer(const QString& title) {
    for (const Question& q : questions())
        if (title == QLatin1String(q.title)) return q.safeAnswer;
    return std::nullopt;
}

} // namespace saporel::test
