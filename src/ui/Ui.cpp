#include "ui/Ui.h"

#include "common/Text.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace saporel::ui {

namespace {

double logicalDpi() {
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchY();
        if (dpi > 0) return dpi;
    }
    return 96.0;
}

} // namespace

int twips(double t) {
    return static_cast<int>(std::lround(t * logicalDpi() / 1440.0));
}

double pixelsToTwips(int pixels) {
    return pixels * 1440.0 / logicalDpi();
}

void placeTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void moveTwips(QWidget* w, double left, double top) {
    w->move(twips(left), twips(top));
}

void installFontSubstitutes() {
    // Substitutions are a property of the process's font database, not of a program, so a
    // second program in the same process shares them.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Small Fonts", {"DejaVu Sans", "Liberation Sans"});
}

QFont uiFont(const QString& family, double pointSize, bool bold, bool underline) {
    installFontSubstitutes();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont defaultFont() {
    return uiFont("MS Sans Serif", 8.25);
}

void showFileFailure(QWidget* parent, const QString& title, const QString& what, const std::string& reason,
                     const QString& outcome) {
    showMessage(parent, title, what + "\r\n" + QString::fromStdString(reason) + "\r\n\r\n" + outcome,
                MsgIcon::Critical);
}

MsgResult showMessage(QWidget* parent, const QString& title, const QString& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(shown);
    switch (icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (buttons != MsgButtons::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == MsgButtons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
    box.setWindowModality(Qt::ApplicationModal);
    const int answer = box.exec();
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

void CenterForm(QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect whole = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // Integer halves as the design's twips arithmetic gives them; a window wider than the
    // screen gets a negative left edge.
    window->move(whole.x() + (whole.width() - size.width()) / 2, whole.y() + (whole.height() - size.height()) / 2);
}

HourglassGuard::HourglassGuard(QWidget* w)
    : m_widget(w), m_hadCursor(w && w->testAttribute(Qt::WA_SetCursor)), m_previous(w ? w->cursor() : QCursor()) {
    if (m_widget) m_widget->setCursor(Qt::WaitCursor);
}

HourglassGuard::~HourglassGuard() {
    if (!m_widget) return;
    if (m_hadCursor)
        m_widget->setCursor(m_previous);
    else
        m_widget->unsetCursor();
}

ImageButton::ImageButton(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::setBorderStyle(int style) {
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    update();
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) emit clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ImageButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) emit clicked();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ImageButton::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    // Drawn over the picture so the picture does not move when the border comes and goes.
    if (m_borderStyle == 1) qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, 1);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

QString unstorableMessage(char32_t character, saporel::TextField field) {
    // In the cook's words: what the character does in the recipe file, and what to write instead.
    QString where;
    switch (field) {
    case saporel::TextField::Name:
        where = QStringLiteral("a name");
        break;
    case saporel::TextField::SubHeading:
        where = QStringLiteral("a sub heading");
        break;
    case saporel::TextField::Directions:
        where = QStringLiteral("the directions");
        break;
    }
    if (character == U'\r' || character == U'\n') return QStringLiteral("Line breaks cannot be part of %1.").arg(where);
    if (character == U'\t') return QStringLiteral("Tabs cannot be part of %1.").arg(where);

    struct Marker {
        char32_t character;
        const char* role;
        const char* instead;
    };
    static constexpr Marker markers[] = {
        {0x00AE, "the start of a recipe", nullptr},
        {0x00A7, "the end of a recipe's name", nullptr},
        {0x00C8, "the end of a recipe's servings", nullptr},
        {0x00C6, "the end of a recipe's ingredient lines", nullptr},
        {0x00BF, "the start of a recipe's directions", nullptr},
        {0x00DF, "the end of a recipe", "Write ss instead."},
        {0x00CE, "the start of an ingredient line", nullptr},
        {0x00CF, "the end of an ingredient's name", nullptr},
        {0x00BC, "a quantity in fractions", "Write 1/4 instead."},
        {0x00D0, "a quantity in decimals", nullptr},
        {0x00CA, "the end of a quantity", nullptr},
        {0x0090, "the end of a recipe line", nullptr},
        {0x00A5, "a sub heading", nullptr},
    };
    const bool printable = QChar::isPrint(character) && character != U' ';
    const QString shown = printable ? QString::fromUcs4(&character, 1) : QStringLiteral("This invisible character");
    for (const Marker& m : markers) {
        if (m.character != character) continue;
        QString text =
            shown + " marks " + QString::fromLatin1(m.role) + " in the recipe file and cannot be stored here.";
        if (m.instead) text += " " + QString::fromLatin1(m.instead);
        return text;
    }
    if (!printable) return QStringLiteral("This invisible character cannot be stored in %1.").arg(where);
    return shown + " cannot be stored: the recipe file holds only the letters and signs of Western European "
                   "languages.";
}

namespace {

std::optional<std::size_t> firstBad(const QString& text, saporel::TextField field) {
    const QList<uint> ucs4 = text.toUcs4();
    std::u32string codePoints(ucs4.begin(), ucs4.end());
    return saporel::firstUnstorableChar(codePoints, field);
}

char32_t codePointAt(const QString& text, std::size_t index) {
    const QList<uint> ucs4 = text.toUcs4();
    return index < static_cast<std::size_t>(ucs4.size()) ? static_cast<char32_t>(ucs4[static_cast<qsizetype>(index)])
                                                         : U'?';
}

constexpr QChar SharpS(0x00DF);

// The note itself. A tooltip-type window is never activated, so the box keeps the keyboard.
class RefusalNotice : public QLabel {
  public:
    explicit RefusalNotice(QWidget* box) : QLabel(box, Qt::ToolTip | Qt::FramelessWindowHint), m_box(box) {
        setObjectName(QString::fromLatin1(RefusalNoticeName));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(6);
        setWordWrap(true);
        setTextFormat(Qt::RichText);
        m_expiry.setSingleShot(true);
        QObject::connect(&m_expiry, &QTimer::timeout, this, &QWidget::hide);
        box->installEventFilter(this);
        if (QWidget* window = box->window(); window != box) window->installEventFilter(this);
    }

    void present(const QString& title, const QString& text) {
        setText(QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped()));
        setAccessibleName(title);
        setAccessibleDescription(text);
        setFixedWidth(std::min(420, std::max(240, m_box->width())));
        adjustSize();
        place();
        show();
        raise();
        m_expiry.start(8000);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (watched == m_box) hide();
            break;
        case QEvent::Hide:
            hide();
            break;
        case QEvent::WindowDeactivate:
            if (watched != m_box) hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (watched != m_box && isVisible()) place(); // the window moved: the note goes with it
            break;
        default:
            break;
        }
        return false;
    }

  private:
    // Just under the box, or under the text cursor of a multi-line box; above the box when the
    // screen has no room below.
    void place() {
        QPoint at = m_box->mapToGlobal(QPoint(0, m_box->height() + 2));
        if (auto* plain = qobject_cast<QPlainTextEdit*>(m_box)) {
            const QRect cursor = plain->cursorRect();
            at = plain->viewport()->mapToGlobal(QPoint(std::max(0, cursor.left() - 8), cursor.bottom() + 4));
        }
        if (const QScreen* screen = m_box->screen()) {
            const QRect room = screen->availableGeometry();
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
            if (at.y() + height() > room.bottom()) at.setY(m_box->mapToGlobal(QPoint(0, 0)).y() - height() - 2);
        }
        move(at);
    }

    QWidget* m_box;
    QTimer m_expiry;
};

// Shows the box's notice (made on the first refusal) explaining the refused character.
void showRefusalNotice(QWidget* box, char32_t character, saporel::TextField field) {
    // Only this file makes children of that name, and they are all RefusalNotice.
    auto* notice = static_cast<RefusalNotice*>(
        box->findChild<QLabel*>(QString::fromLatin1(RefusalNoticeName), Qt::FindDirectChildrenOnly));
    if (!notice) notice = new RefusalNotice(box);
    notice->present(QString::fromLatin1(UnstorableTitle), unstorableMessage(character, field));
}

void queueRefusalMessage(QWidget* box, char32_t character, saporel::TextField field) {
    QPointer<QWidget> guard(box);
    QTimer::singleShot(0, box, [guard, character, field] {
        if (guard) showRefusalNotice(guard, character, field);
    });
}

// Validation sees every change the cook makes (keys, paste, drop, input method) before the
// line edit takes it; text set by the program passes through too, but the line edit keeps that
// text whatever the answer, so the message only follows when the text really was refused.
class StorableTextValidator : public QValidator {
  public:
    StorableTextValidator(QLineEdit* edit, saporel::TextField field) : QValidator(edit), m_edit(edit), m_field(field) {}

    State validate(QString& input, int& position) const override {
        // Pasted line breaks and tabs cannot stand in a one-line box: each run becomes one blank.
        static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
        if (input.contains(breaks)) {
            const qsizetype before = input.left(position).replace(breaks, QStringLiteral(" ")).size();
            input.replace(breaks, QStringLiteral(" "));
            position = static_cast<int>(before);
        }
        QPointer<QLineEdit> edit(m_edit);
        const saporel::TextField field = m_field;
        // A typed "ß" becomes "ss", as its note says, rather than being dropped.
        if (input.contains(SharpS)) {
            position += static_cast<int>(input.left(position).count(SharpS));
            input.replace(SharpS, QStringLiteral("ss"));
            QTimer::singleShot(0, m_edit, [edit, field] {
                if (edit && !firstBad(edit->text(), field)) showRefusalNotice(edit, SharpS.unicode(), field);
            });
        }
        const auto bad = firstBad(input, m_field);
        if (!bad) return Acceptable;
        const char32_t character = codePointAt(input, *bad);
        QTimer::singleShot(0, m_edit, [edit, character, field] {
            if (!edit || firstBad(edit->text(), field)) return; // the program's own text: kept
            showRefusalNotice(edit, character, field);
        });
        return Invalid;
    }

  private:
    QLineEdit* m_edit;
    saporel::TextField m_field;
};

} // namespace

void showRefusalNote(QWidget* box, const QString& title, const QString& text) {
    auto* notice = static_cast<RefusalNotice*>(
        box->findChild<QLabel*>(QString::fromLatin1(RefusalNoticeName), Qt::FindDirectChildrenOnly));
    if (!notice) notice = new RefusalNotice(box);
    notice->present(title, text);
}

void guardStorableText(QLineEdit* edit, saporel::TextField field) {
    edit->setValidator(new StorableTextValidator(edit, field));
}

namespace {

// Refuses a typed or keyboard-pasted refused character before it reaches the box, so the box's
// undo history stays as the cook made it.
class PlainTextKeyGuard : public QObject {
  public:
    PlainTextKeyGuard(QPlainTextEdit* edit, saporel::TextField field) : QObject(edit), m_edit(edit), m_field(field) {
        edit->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only typing is looked at: other events also come while the box is being destroyed,
        // when it is no longer a QPlainTextEdit.
        const QEvent::Type type = event->type();
        if (watched != m_edit || (type != QEvent::KeyPress && type != QEvent::InputMethod) || m_edit->isReadOnly())
            return false;
        QString incoming;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                if (const QClipboard* clipboard = QGuiApplication::clipboard()) incoming = clipboard->text();
            } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                incoming = key->text(); // what the box would insert; other keys are its commands
            }
        } else if (event->type() == QEvent::InputMethod) {
            incoming = static_cast<QInputMethodEvent*>(event)->commitString();
        } else {
            return false;
        }
        if (incoming.contains(SharpS)) {
            // "ß" goes in as "ss", as its note says, through the cursor: one step of undo.
            const QString written = QString(incoming).replace(SharpS, QStringLiteral("ss"));
            if (!firstBad(written, m_field)) {
                QTextCursor cursor = m_edit->textCursor();
                cursor.insertText(written);
                m_edit->setTextCursor(cursor);
                queueRefusalMessage(m_edit, SharpS.unicode(), m_field);
                return true;
            }
        }
        const auto bad = firstBad(incoming, m_field);
        if (!bad) return false;
        queueRefusalMessage(m_edit, codePointAt(incoming, *bad), m_field);
        return true;
    }

  private:
    QPlainTextEdit* m_edit;
    saporel::TextField m_field;
};

} // namespace

void guardStorableText(QPlainTextEdit* edit, saporel::TextField field) {
    new PlainTextKeyGuard(edit, field);
    // What reaches the box by other ways (the context menu, a drop, the program) is put back
    // as it was before the change.
    auto lastGood = std::make_shared<QString>(edit->toPlainText());
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, field, lastGood] {
        QString now = edit->toPlainText();
        if (now.contains(SharpS)) {
            // "ß" becomes "ss", as its note says; the cursor stays after what was typed.
            QTextCursor cursor = edit->textCursor();
            const int at = cursor.position();
            const int shift = static_cast<int>(now.left(at).count(SharpS));
            now.replace(SharpS, QStringLiteral("ss"));
            if (!firstBad(now, field)) {
                {
                    const QSignalBlocker blocker(edit);
                    const QSignalBlocker documentBlocker(edit->document());
                    edit->setPlainText(now);
                }
                cursor = edit->textCursor();
                cursor.setPosition(std::min(at + shift, static_cast<int>(now.size())));
                edit->setTextCursor(cursor);
                *lastGood = now;
                queueRefusalMessage(edit, SharpS.unicode(), field);
                return;
            }
        }
        const auto bad = firstBad(now, field);
        if (!bad) {
            *lastGood = now;
            return;
        }
        const char32_t character = codePointAt(now, *bad);
        // The cursor goes back to where the two texts part, where the refused text began.
        qsizetype common = 0;
        while (common < now.size() && common < lastGood->size() && now[common] == (*lastGood)[common])
            ++common;
        {
            const QSignalBlocker blocker(edit);
            const QSignalBlocker documentBlocker(edit->document());
            edit->setPlainText(*lastGood);
        }
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(static_cast<int>(std::min(common, lastGood->size())));
        edit->setTextCursor(cursor);
        queueRefusalMessage(edit, character, field);
    });
}

int addSortedName(QListWidget* list, const QString& name) {
    const std::string key = fromQString(name);
    int lo = 0;
    int hi = list->count();
    // Binary search for the first entry that sorts after the name: equal names go after the
    // ones already there, as a sorted list box places them.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (saporel::compareIgnoreCase(fromQString(list->item(mid)->text()), key) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    list->insertItem(lo, name);
    return lo;
}

int removeName(QListWidget* list, const QString& name) {
    int row = -1;
    for (int i = 0; i < list->count() && row < 0; ++i) {
        if (list->item(i)->text() == name) row = i;
    }
    if (row < 0) return row;
    const bool wasCurrent = list->currentRow() == row;
    const QSignalBlocker blocker(list);
    const QSignalBlocker selectionBlocker(list->selectionModel());
    delete list->takeItem(row);
    if (wasCurrent) {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    list->viewport()->update();
    return row;
}

int addSortedName(QComboBox* box, const QString& name) {
    const std::string key = fromQString(name);
    int lo = 0;
    int hi = box->count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (saporel::compareIgnoreCase(fromQString(box->itemText(mid)), key) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int before = box->currentIndex();
    {
        // QComboBox selects the first entry it is given; that must neither show nor run anything.
        const QSignalBlocker blocker(box);
        box->insertItem(lo, name);
        if (before < 0) box->setCurrentIndex(-1);
    }
    return lo;
}

namespace {

// The design's bars are short (the builder's stand 44 and 56 pixels high): with the style's
// arrows and its smallest thumb they leave the thumb no room to travel, and the bar hardly shows
// which way it points. A short bar gets shorter arrows and a thumb small enough to move through
// most of its groove.
class ShortBarStyle : public QProxyStyle {
  public:
    explicit ShortBarStyle(QStyle* base) : QProxyStyle(base) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (widget && widget->height() < 6 * widget->width()) {
            if (metric == PM_ScrollBarSliderMin) return std::max(6, widget->height() / 7);
            if (metric == PM_ScrollBarExtent) return std::min(widget->width(), widget->height() / 4);
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

ReversedScrollBar::ReversedScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    auto* style = new ShortBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);
    // The maximum is drawn at the top. Keys and the wheel already move towards the maximum
    // when they point up; only the arrows and the groove, which Qt ties to the ends of the
    // range, are turned round (onActionTriggered).
    setInvertedAppearance(true);
    setInvertedControls(false);
    setFocusPolicy(Qt::StrongFocus); // a bar is set from the keyboard as well
    connect(this, &QAbstractSlider::actionTriggered, this, &ReversedScrollBar::onActionTriggered);
}

void ReversedScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    // The style draws no focus on a scroll bar: a dotted frame, as the image buttons have.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ReversedScrollBar::mousePressEvent(QMouseEvent* event) {
    m_mouseDown = true;
    QScrollBar::mousePressEvent(event);
}

void ReversedScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    QScrollBar::mouseReleaseEvent(event);
    m_mouseDown = false;
}

void ReversedScrollBar::onActionTriggered(int action) {
    if (!m_mouseDown) return;
    // value() is still the value before the action; the slider position is what Qt made of it.
    switch (action) {
    case SliderSingleStepAdd:
        setSliderPosition(value() - singleStep());
        break;
    case SliderSingleStepSub:
        setSliderPosition(value() + singleStep());
        break;
    case SliderPageStepAdd:
        setSliderPosition(value() - pageStep());
        break;
    case SliderPageStepSub:
        setSliderPosition(value() + pageStep());
        break;
    default:
        break;
    }
}

} // namespace saporel::ui
