#pragma once
// The thin layer between the windows and Qt. Every window works in the design's units and
// words: places and sizes in twips, fonts by their design names ("Arial", "MS Sans Serif",
// "Small Fonts"), message boxes by title, text, icon and buttons. Stored texts stay
// Windows-1252 bytes in the core; they become QStrings here and nowhere else.
//
// Behaviour every window relies on:
//  - showMessage builds a real modal QMessageBox (tests answer it through
//    tests/gui/ModalHelper.h); line breaks may be passed as CR LF, as the program's messages
//    are written, and are shown as plain line breaks.
//  - addSortedName keeps a list in the one order every name list of the program uses
//    (letter case ignored, compareIgnoreCase), so the builder's and the browser's ingredient
//    lists hold a name at the same row.
//  - A drop-down list filled by addSortedName selects nothing: the viewer must not show a
//    recipe that nobody chose.

#include "common/InputCheck.h"

#include <QFont>
#include <QLabel>
#include <QScrollBar>
#include <QString>

#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace saporel::ui {

// Twips to pixels: 15 twips a pixel at 96 dpi, following the screen's logical dpi.
int twips(double t);
// Pixels back to twips (for reading places the design states in twips).
double pixelsToTwips(int pixels);
void placeTwips(QWidget* w, double left, double top, double width, double height);
void moveTwips(QWidget* w, double left, double top);

// A font by its design name; the substitutes are installed on first use.
QFont uiFont(const QString& family, double pointSize, bool bold = false, bool underline = false);
// "Arial" -> Liberation Sans (same metrics), "MS Sans Serif" -> Liberation Sans,
// "Small Fonts" -> DejaVu Sans. Safe to call more than once.
void installFontSubstitutes();
// The font a window's controls get when the design names none: MS Sans Serif 8.25.
QFont defaultFont();

// Windows-1252 bytes <-> QString; all 256 byte values survive the round trip. Characters the
// code page cannot hold become '?'.
QString toQString(std::string_view cp1252);
std::string fromQString(const QString& text);

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
// YesNoDefaultNo is for questions whose Yes deletes or discards: Enter answers No.
enum class MsgButtons { Ok, YesNo, YesNoDefaultNo };
enum class MsgResult { Ok, Yes, No };

// One modal message box: OK, or Yes/No with Yes (or No) as the default; closing it answers No.
MsgResult showMessage(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok);

// The one message for a data file that could not be written: `what` names the file and the
// failed step, the system's reason follows, then `outcome` says what became of the change.
void showFileFailure(QWidget* parent, const QString& title, const QString& what, const std::string& reason,
                     const QString& outcome);

// Centres a top-level window on the whole screen (not the work area); it need not be visible.
void CenterForm(QWidget* window);

// Hourglass pointer over a window for the guard's lifetime.
class HourglassGuard {
  public:
    explicit HourglassGuard(QWidget* w);
    ~HourglassGuard();
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;

  private:
    QWidget* m_widget;
    bool m_hadCursor;
    QCursor m_previous;
};

// A picture used as a button: a left click, or Space or Enter while it has the focus, emits
// clicked(); border style 1 draws a thin sunken border over the picture (the toolbar's mark
// for the active work window), 0 none. It takes the focus by Tab and shows it with a dotted
// frame.
class ImageButton : public QLabel {
    Q_OBJECT
  public:
    explicit ImageButton(QWidget* parent = nullptr);
    void setBorderStyle(int style);
    int borderStyle() const { return m_borderStyle; }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_borderStyle = 0;
    bool m_pressed = false;
};

// Refuses, as typed or pasted, characters the files cannot hold: explains the refusal in a
// notice under the box and puts the text back as it was before it. Call it right after
// creating the box, before connecting the box's own change handlers.
//  - QLineEdit: the keystroke or paste is refused before the text changes, so textChanged never
//    carries the refused text; the notice follows as soon as the event loop runs. Text set by
//    the program is not checked.
//  - QPlainTextEdit: the refused change is undone inside the first textChanged handler (later
//    handlers see the restored text); the notice follows as soon as the event loop runs.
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

// Case-insensitive sorted insert (the order of compareIgnoreCase); returns the row.
int addSortedName(QListWidget* list, const QString& name);
// Removes the first entry whose text is `name` exactly, as a list box's removal does: no click
// handler runs, and a removed chosen entry leaves nothing chosen. -1 when none matched.
int removeName(QListWidget* list, const QString& name);
// The same for drop-down lists; selects nothing (keeps the selection it had, if any) and runs
// no selection handler.
int addSortedName(QComboBox* box, const QString& name);

// A vertical scroll bar whose upper arrow, Up key and wheel turned away from the cook increase
// value(), as a design scroll bar with its minimum above its maximum does. value(), minimum()
// and maximum() are the ordinary ascending range (minimum() <= maximum()). A short bar keeps
// its thumb small enough to travel, and a bar in focus shows a dotted frame.
class ReversedScrollBar : public QScrollBar {
    Q_OBJECT
  public:
    explicit ReversedScrollBar(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void onActionTriggered(int action);
    bool m_mouseDown = false;
};

} // namespace saporel::ui
