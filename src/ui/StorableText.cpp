#include "ui/StorableText.h"

#include "common/RecipeMarks.h"
#include "common/Text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace saporel::ui {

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

    const bool printable = QChar::isPrint(character) && character != U' ';
    const QString shown = printable ? QString::fromUcs4(&character, 1) : QStringLiteral("This invisible character");
    if (const std::optional<unsigned char> byte = saporel::unicodeToCp1252(character)) {
        if (const saporel::RecipeMarkInfo* mark = saporel::recipeMarkInfo(static_cast<char>(*byte))) {
            QString text =
                shown + " marks " + QString::fromLatin1(mark->role) + " in the recipe file and cannot be stored here.";
            if (mark->suggested) text += " Write " + QString::fromLatin1(mark->plain) + " instead.";
            return text;
        }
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

} // namespace saporel::ui
