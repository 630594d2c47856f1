#pragma once
// The program's message boxes, by title, text, icon and buttons, and the one message for a
// data file that could not be written.
//
// showMessage builds a real modal QMessageBox (tests answer it through
// tests/gui/ModalHelper.h); line breaks may be passed as CR LF, as the program's messages are
// written, and are shown as plain line breaks.

#include <QString>

#include <filesystem>
#include <string>

class QWidget;

namespace saporel::ui {

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
// YesNoDefaultNo is for questions whose Yes deletes or discards: Enter answers No.
enum class MsgButtons { Ok, YesNo, YesNoDefaultNo };
enum class MsgResult { Ok, Yes, No };

// One modal message box: OK, or Yes/No with Yes (or No) as the default; closing it answers No.
MsgResult showMessage(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok);

// The two data files, as the cook is told about them.
enum class DataFile { Ingredients, Recipes };
// The one message for a data file that could not be written, in one wording: "The ingredient file
// <its full path> could not be written:" (or the recipe file), the system's reason, then
// `outcome`, what became of the change.
void showFileFailure(QWidget* parent, const QString& title, DataFile which, const std::filesystem::path& file,
                     const std::string& reason, const QString& outcome);

} // namespace saporel::ui
