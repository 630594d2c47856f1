#pragma once
// The guard that keeps out of a text box the characters the recipe files cannot hold, and the
// notice that explains a refusal to the cook.

#include "common/InputCheck.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace saporel::ui {

// Refuses, as typed or pasted, characters the files cannot hold: explains the refusal in a
// notice under the box and puts the text back as it was before it. Call it right after
// creating the box, before connecting the box's own change handlers.
//  - QLineEdit: the keystroke or paste is refused before the text changes, so textChanged never
//    carries the refused text; the notice follows as soon as the event loop runs. Text set by
//    the program is not checked.
//  - QPlainTextEdit: a typed or keyboard-pasted refused character never reaches the box, so its
//    undo history stays whole; a refused change that comes another way (context menu, drop,
//    the program) is undone inside the first textChanged handler (later handlers see the
//    restored text). The notice follows as soon as the event loop runs.
void guardStorableText(QLineEdit* edit, saporel::TextField field);
void guardStorableText(QPlainTextEdit* edit, saporel::TextField field);
// The notice's title and text for a refused character.
inline constexpr const char* UnstorableTitle = "Character Not Allowed";
QString unstorableMessage(char32_t character, saporel::TextField field);

// The refusal notice: a note in the style of a tooltip just under the box (under the text
// cursor in a multi-line box), titled UnstorableTitle, shown without taking the keyboard, so
// that the keys typed after the refused one still reach the box. It is a child of the box named
// RefusalNoticeName and goes away after a few seconds or when the box loses the focus or is
// hidden; the next refusal shows its own text in it.
inline constexpr const char* RefusalNoticeName = "refusalNotice";
// The same note with a title and text of the caller's own, for other refused input.
void showRefusalNote(QWidget* box, const QString& title, const QString& text);

} // namespace saporel::ui
