#pragma once
// Test helpers for the window tests (header-only).
//
// ModalHelper answers modal message boxes and dialogs as a cook would. Queue what you expect,
// in order, BEFORE the action that opens it; a timer polls QApplication::activeModalWidget(),
// checks the next expectation, presses the button (or runs your action) and records it:
//
//     saporel::test::ModalHelper m;
//     m.expect("Helpful Tip", "This program runs best ...\r\nIf you don't ...", QMessageBox::Ok);
//     m.expectTitle("There's a Problem", QMessageBox::Ok);              // text not checked
//     m.expectDialog("EditFrm", [](QDialog* d) {                        // any QDialog, by objectName
//         d->findChild<QPushButton*>("DeleteCmd")->click();             // the action must close it
//     });
//     ...do what opens them...
//     m.verifyAllAnswered();   // fails the test on a mismatch, an unexpected box, or one never seen
//
// Matching: a QMessageBox matches when its window title and its text are exactly equal to the
// expected ones. Texts may be written as the program passes them, with "\r\n" line breaks, or
// as QMessageBox shows them, with "\n": CR LF is turned into LF on both sides before comparing.
// An optional icon is checked too. A QDialog matches by objectName. A Yes/No question must also
// have as its default button (the answer of Enter) the safe answer that the table of questions
// (Questions.h) gives for its title; a question missing from the table fails.
//
// Unexpected modals: a modal widget that appears when nothing is queued, or that does not match
// the next expectation, is closed (its escape button, reject(), or close()) and recorded as a
// failure, so the test fails instead of hanging. A failure recorded after the last
// verifyAllAnswered() fails the test when the helper goes (its destructor lets the event loop
// run for a short while, so a box posted by the test's last step, even on a short timer, is seen
// too and fails the test that caused it). While no ModalHelper
// exists, a modal window that blocks the test (a nested event loop runs) is closed and fails the
// test function that is running. A wrong message box that has the expected
// button gets that button, so the flow of the test goes on. Buttons are pressed from the event
// loop, never inside the poll, so a box opened by pressing a button is answered as well.
// Messages shown "as soon as the event loop runs" appear only after events are processed:
// verifyAllAnswered() processes events, waiting up to a few seconds for expectations still
// pending.
//
// refusalShown(box) is the text of the notice that explains a refused character under a box
// (it is no modal window: the keys typed after the refused one go on reaching the box), once
// the event loop has run; empty when no notice is in view.
//
// TestProgram starts a fresh program in a QTemporaryDir, as the program itself starts:
//
//     saporel::test::TestProgram p(makeIngredient("Flour", 1, "cup", 120, "g", 455, 1.2f, 0, 2, 95.4f, 12.9f),
//                                  QByteArray());      // Ing.dat bytes, Recipe.Dat bytes
//     auto* cals = p.find<QLabel>("lblCals", p.calcFrm());
//     p.click("Vimg");                                 // a toolbar image (left click)
//     QCOMPARE(p.fileBytes("Recipe.Dat"), ...);
//
// A file argument left as std::nullopt is not written (the program creates it empty);
// QByteArray() writes a 0-byte file. Construct with start = false to write files, then call
// start() yourself (for example after queueing a ModalHelper expectation for the load).
// The previous working directory comes back when the TestProgram goes.

#include "Questions.h"

#include "app/InterfaceFrm.h"
#include "browser/DeleteIngFrm.h"
#include "builder/CalcFrm.h"
#include "model/CodePage.h"
#include "store/IngredientRecord.h"
#include "store/RecipeStore.h"
#include "ui/StorableText.h"
#include "viewer/ViewFrm.h"
#include "wizard/frmIngrediant.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace saporel::test {

inline QString refusalShown(QWidget* box) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const auto* notice =
        box->findChild<QLabel*>(QString::fromLatin1(saporel::ui::RefusalNoticeName), Qt::FindDirectChildrenOnly);
    if (!notice || !notice->isVisible()) return {};
    if (!notice->text().contains(QStringLiteral("Character Not Allowed"))) return "<notice without its title>";
    return notice->accessibleDescription();
}

inline QString normalizedText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

class ModalHelper : public QObject {
  public:
    ModalHelper() {
        ++liveHelpers();
        m_timer.setInterval(15);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    // Failures recorded since the last check, and expectations queued since then and never met,
    // still fail the test: a box that appears after the last verifyAllAnswered() is not lost.
    ~ModalHelper() override {
        // What the test's last step posted runs while the timer still answers.
        const QDeadlineTimer drain(LateBoxWaitMs);
        while (!drain.hasExpired())
            QTest::qWait(10);
        m_timer.stop();
        --liveHelpers();
        QStringList problems = m_failures.mid(m_reportedFailures);
        if (!m_queueReported) problems << neverAppeared();
        if (!problems.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("after the last check: ") + problems.join(QStringLiteral("; "))),
                         __FILE__, __LINE__);
    }

    // A message box with this title and text; `button` is pressed.
    void expect(const QString& title, const QString& text, QMessageBox::StandardButton button,
                std::optional<QMessageBox::Icon> icon = std::nullopt) {
        m_queue.push_back({Kind::Message, title, normalizedText(text), true, button, icon, {}, {}});
        m_queueReported = false;
    }
    // A message box with this title and text whose default button is `defaultButton`; it is
    // answered by the Enter key, as a cook in a hurry would.
    void expectEnter(const QString& title, const QString& text, QMessageBox::StandardButton defaultButton) {
        m_queue.push_back(
            {Kind::Message, title, normalizedText(text), true, defaultButton, std::nullopt, {}, {}, true});
        m_queueReported = false;
    }
    // A Yes/No question that is not one of the program's own (the table of questions does not
    // list it), whose default button is `defaultButton`; `button` is pressed.
    void expectQuestion(const QString& title, const QString& text, QMessageBox::StandardButton button,
                        QMessageBox::StandardButton defaultButton) {
        Expectation e{Kind::Message, title, normalizedText(text), true, button, std::nullopt, {}, {}};
        e.defaultButton = defaultButton;
        m_queue.push_back(std::move(e));
        m_queueReported = false;
    }
    // A message box with this title, whatever its text.
    void expectTitle(const QString& title, QMessageBox::StandardButton button) {
        m_queue.push_back({Kind::Message, title, {}, false, button, std::nullopt, {}, {}});
        m_queueReported = false;
    }
    // A dialog with this objectName; `action` runs with it and must close it.
    void expectDialog(const QString& objectName, std::function<void(QDialog*)> action) {
        m_queue.push_back(
            {Kind::Dialog, {}, {}, false, QMessageBox::NoButton, std::nullopt, objectName, std::move(action)});
        m_queueReported = false;
    }

    int pending() const { return static_cast<int>(m_queue.size()); }
    // What was answered, one line each: "title | text | button" or "dialog objectName".
    const QStringList& answered() const { return m_answered; }
    const QStringList& failures() const { return m_failures; }
    // The text of the last message box seen (answered or not).
    QString lastText() const { return m_lastText; }

    // Processes events until every expectation was met (at most `waitMs`), then checks that
    // nothing went wrong. True when all is well; otherwise `why` says what.
    bool allAnswered(QString* why = nullptr, int waitMs = 5000) {
        QDeadlineTimer deadline(waitMs);
        while (!m_queue.empty() && !deadline.hasExpired())
            QTest::qWait(10);
        QCoreApplication::processEvents();
        QStringList problems = m_failures;
        problems << neverAppeared();
        if (why) *why = problems.join(QStringLiteral("; "));
        m_reportedFailures = m_failures.size();
        m_queueReported = true;
        return problems.isEmpty();
    }
    void verifyAllAnswered(int waitMs = 5000) {
        QString why;
        const bool ok = allAnswered(&why, waitMs);
        QVERIFY2(ok, qPrintable(why));
    }
    // Forget what was recorded (after a check), keeping the timer.
    void reset() {
        m_reportedFailures = 0;
        m_queueReported = true;
        m_queue.clear();
        m_failures.clear();
        m_answered.clear();
    }

    // How long the helper lets the event loop run when it goes, for a box posted late.
    static constexpr int LateBoxWaitMs = 150;

    // How many helpers are alive: while none is, UnexpectedModalGuard answers for them.
    static int& liveHelpers() {
        static int count = 0;
        return count;
    }

  private:
    enum class Kind { Message, Dialog };

    QStringList neverAppeared() const {
        QStringList missing;
        for (const Expectation& e : m_queue)
            missing << (e.kind == Kind::Dialog ? QStringLiteral("dialog %1 never appeared").arg(e.objectName)
                                               : QStringLiteral("message box \"%1\" never appeared").arg(e.title));
        return missing;
    }
    struct Expectation {
        Kind kind;
        QString title;
        QString text;
        bool checkText;
        QMessageBox::StandardButton button;
        std::optional<QMessageBox::Icon> icon;
        QString objectName;
        std::function<void(QDialog*)> action;
        bool pressEnter = false; // answered by the Enter key; `button` must be the default
        std::optional<QMessageBox::StandardButton> defaultButton = std::nullopt; // else the table's, for a question
    };

  public:
    static QString buttonName(QMessageBox::StandardButton button) {
        switch (button) {
        case QMessageBox::Yes:
            return QStringLiteral("Yes");
        case QMessageBox::No:
            return QStringLiteral("No");
        case QMessageBox::Ok:
            return QStringLiteral("OK");
        default:
            return QString::number(int(button));
        }
    }
    static QString describe(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w))
            return QStringLiteral("message box \"%1\": \"%2\"").arg(box->windowTitle(), box->text());
        return QStringLiteral("%1 \"%2\" (%3)")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->windowTitle());
    }

  private:
    void closeUnexpected(QWidget* w) {
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, this, [this, guard] {
            m_handling = nullptr; // still open on the next poll: closed again, failed again
            if (!guard) return;
            if (auto* box = qobject_cast<QMessageBox*>(guard.data())) {
                if (QAbstractButton* escape = box->escapeButton()) {
                    escape->click();
                    return;
                }
                box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(guard.data())) {
                dialog->reject();
            } else {
                guard->close();
            }
        });
    }

    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (w == m_handling) return; // its answer is on its way
        m_handling = w;

        auto* box = qobject_cast<QMessageBox*>(w);
        if (box) m_lastText = box->text();
        if (m_queue.empty()) {
            m_failures << QStringLiteral("unexpected %1").arg(describe(w));
            closeUnexpected(w);
            return;
        }
        Expectation e = m_queue.front();
        m_queue.pop_front();

        if (e.kind == Kind::Message) {
            if (!box) {
                m_failures << QStringLiteral("expected message box \"%1\", got %2").arg(e.title, describe(w));
                closeUnexpected(w);
                return;
            }
            QStringList mismatch;
            if (box->windowTitle() != e.title)
                mismatch << QStringLiteral("title \"%1\" (expected \"%2\")").arg(box->windowTitle(), e.title);
            if (e.checkText && normalizedText(box->text()) != e.text)
                mismatch << QStringLiteral("text \"%1\" (expected \"%2\")").arg(box->text(), e.text);
            if (e.icon && box->icon() != *e.icon)
                mismatch << QStringLiteral("icon %1 (expected %2)").arg(int(box->icon())).arg(int(*e.icon));
            QAbstractButton* button = box->button(e.button);
            if (!button) mismatch << QStringLiteral("no button %1").arg(int(e.button));
            if (e.pressEnter && button && box->defaultButton() != button)
                mismatch << QStringLiteral("default button is not %1").arg(buttonName(e.button));
            if (box->button(QMessageBox::Yes) && box->button(QMessageBox::No)) {
                const std::optional<QMessageBox::StandardButton> safe =
                    e.defaultButton ? e.defaultButton : safeAnswer(box->windowTitle());
                if (!safe)
                    mismatch
                        << QStringLiteral("question \"%1\" is not in the table of questions").arg(box->windowTitle());
                else if (box->defaultButton() != box->button(*safe))
                    mismatch << QStringLiteral("default button %1 (expected %2)")
                                    .arg(buttonName(box->standardButton(box->defaultButton())), buttonName(*safe));
            }
            if (!mismatch.isEmpty())
                m_failures << QStringLiteral("message box: %1").arg(mismatch.join(QStringLiteral(", ")));
            else
                m_answered << QStringLiteral("%1 | %2 | %3").arg(box->windowTitle(), box->text()).arg(int(e.button));
            if (!button) {
                closeUnexpected(w);
                return;
            }
            QPointer<QAbstractButton> target(button);
            QPointer<QMessageBox> shown(box);
            const bool enter = e.pressEnter;
            QTimer::singleShot(0, this, [this, target, shown, enter] {
                if (enter && shown)
                    QTest::keyClick(shown.data(), Qt::Key_Return);
                else if (target)
                    target->click();
                m_handling = nullptr; // a box still open after its answer is unexpected from now on
            });
            return;
        }

        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || qobject_cast<QMessageBox*>(w) || w->objectName() != e.objectName) {
            m_failures << QStringLiteral("expected dialog %1, got %2").arg(e.objectName, describe(w));
            closeUnexpected(w);
            return;
        }
        m_answered << QStringLiteral("dialog %1").arg(e.objectName);
        QPointer<QDialog> target(dialog);
        auto action = e.action;
        QTimer::singleShot(0, this, [this, target, action] {
            if (target && action) action(target.data());
            m_handling = nullptr; // a dialog the action left open is unexpected from now on
        });
    }

    QTimer m_timer;
    std::deque<Expectation> m_queue;
    QStringList m_answered;
    QStringList m_failures;
    QString m_lastText;
    QPointer<QWidget> m_handling;
    qsizetype m_reportedFailures = 0; // failures already reported by a check
    bool m_queueReported = true;      // no expectation was queued since the last check
};

// While no ModalHelper is alive, a modal window that blocks the test (it runs its own event
// loop, as exec() does) is closed and fails the test function that opened it, instead of
// hanging the program until CTest's timeout. A modal window the test shows itself without
// exec() is left alone. Installed once per test program when its QApplication starts.
class UnexpectedModalGuard : public QObject {
  public:
    explicit UnexpectedModalGuard(QObject* parent) : QObject(parent) {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }
    // Every file of a test program that includes this header registers the start-up function
    // below (a test and the moc output of a shared fixture, say): the first installs the one guard.
    static void install() {
        static bool installed = false;
        if (installed) return;
        installed = true;
        new UnexpectedModalGuard(QCoreApplication::instance());
    }
    // Something else answers the modal windows now (a test's own answerer).
    struct Pause {
        Pause() { ++ModalHelper::liveHelpers(); }
        ~Pause() { --ModalHelper::liveHelpers(); }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
    };

  private:
    void poll() {
        if (ModalHelper::liveHelpers() > 0) return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_handling || QThread::currentThread()->loopLevel() == 0) return;
        m_handling = w;
        const QString what = QStringLiteral("unexpected %1 with no ModalHelper").arg(ModalHelper::describe(w));
        if (QTest::currentTestFunction())
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        else
            qWarning("%s", qPrintable(what));
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, this, [this, guard] {
            m_handling = nullptr;
            if (!guard) return;
            if (auto* box = qobject_cast<QMessageBox*>(guard.data()); box && box->escapeButton())
                box->escapeButton()->click();
            else if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                dialog->reject();
            else
                guard->close();
        });
    }
    QTimer m_timer;
    QPointer<QWidget> m_handling;
};

// ---- building data files ----

// One ingredient record; the measure kind follows from the measure names.
inline saporel::IngredientRecord ingredient(const QString& name, float qty1, const QString& measure1, float qty2,
                                            const QString& measure2, int calories, float fatGrams, int cholesterol,
                                            float sodium, float totalCarbs, float protein, short uniqueMeasure = 0) {
    saporel::IngredientRecord r;
    r.Name = saporel::fromQString(name);
    r.Qty1 = qty1;
    r.Measure1 = saporel::fromQString(measure1);
    r.Qty2 = qty2;
    r.Measure2 = saporel::fromQString(measure2);
    r.Calories = calories;
    r.FatGrams = fatGrams;
    r.Cholesterol = cholesterol;
    r.Sodium = sodium;
    r.TotalCarbs = totalCarbs;
    r.Protein = protein;
    r.MeasureKind = saporel::computeMeasureKind(r.Measure1, r.Measure2);
    r.UniqueMeasure = uniqueMeasure;
    return r;
}

// The 146 bytes of a record as Ing.dat holds it.
inline QByteArray makeIngredient(const saporel::IngredientRecord& record) {
    const saporel::IngredientBytes bytes = saporel::encodeIngredient(record);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
inline QByteArray makeIngredient(const QString& name, float qty1, const QString& measure1, float qty2,
                                 const QString& measure2, int calories, float fatGrams, int cholesterol, float sodium,
                                 float totalCarbs, float protein, short uniqueMeasure = 0) {
    return makeIngredient(ingredient(name, qty1, measure1, qty2, measure2, calories, fatGrams, cholesterol, sodium,
                                     totalCarbs, protein, uniqueMeasure));
}

// One stored recipe (RecipeStartMark ... RecipeEndMark), from stored line forms built with
// saporel::makeIngredientLine / makeSubHeadingLine.
inline std::string makeRecipe(const QString& name, const QString& servings, const std::vector<std::string>& lines,
                              const QString& directions) {
    return saporel::makeRecipeText(saporel::fromQString(name), saporel::fromQString(servings), lines,
                                   saporel::fromQString(directions));
}
// Recipe.Dat bytes: the recipes one after the other, then CR LF.
inline QByteArray makeRecipeFile(const std::vector<std::string>& recipes) {
    std::string text;
    for (const std::string& r : recipes)
        text += r;
    text += "\r\n";
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// ---- a fresh program ----

class TestProgram {
  public:
    explicit TestProgram(std::optional<QByteArray> ingDat = std::nullopt,
                         std::optional<QByteArray> recipeDat = std::nullopt, bool startNow = true)
        : m_previousDir(QDir::currentPath()) {
        QVERIFY2(m_dir.isValid(), "temporary directory");
        if (ingDat) writeFile("Ing.dat", *ingDat);
        if (recipeDat) writeFile("Recipe.Dat", *recipeDat);
        if (startNow) start();
    }
    ~TestProgram() {
        m_main.reset();
        QDir::setCurrent(m_previousDir);
    }
    TestProgram(const TestProgram&) = delete;
    TestProgram& operator=(const TestProgram&) = delete;

    // Exactly as the splash's timer starts the program.
    void start() {
        QDir::setCurrent(m_dir.path());
        m_main = std::make_unique<saporel::InterfaceFrm>();
        m_main->load();
        m_main->showAfterSplash();
    }

    saporel::InterfaceFrm& main() { return *m_main; }
    saporel::RecipeBook& book() { return m_main->book(); }
    saporel::CalcFrm* calcFrm() { return m_main->calcFrm(); }
    saporel::ViewFrm* viewFrm() { return m_main->viewFrm(); }
    saporel::frmIngrediant* ingredientWizard() { return m_main->ingredientWizard(); }
    saporel::DeleteIngFrm* deleteIngFrm() { return m_main->deleteIngFrm(); }

    QString dir() const { return m_dir.path(); }
    QString path(const QString& file) const { return m_dir.filePath(file); }
    bool fileExists(const QString& file) const { return QFile::exists(path(file)); }
    QByteArray fileBytes(const QString& file) const {
        QFile f(path(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QString& file, const QByteArray& bytes) const {
        QFile f(path(file));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
    }

    // A child by objectName inside `within` (default: the main window, so every work window).
    template <typename T> T* find(const QString& objectName, QObject* within = nullptr) {
        QObject* root = within ? within : static_cast<QObject*>(m_main.get());
        if (root->objectName() == objectName)
            if (auto* self = qobject_cast<T*>(root)) return self;
        return root->findChild<T*>(objectName);
    }
    // A left click on a widget found by objectName (toolbar images, image buttons).
    void click(const QString& objectName, QObject* within = nullptr) {
        QWidget* w = find<QWidget>(objectName, within);
        QVERIFY2(w, qPrintable(QStringLiteral("no widget ") + objectName));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }

  private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    std::unique_ptr<saporel::InterfaceFrm> m_main;
};

} // namespace saporel::test

static void installUnexpectedModalGuard() {
    saporel::test::UnexpectedModalGuard::install();
}
Q_COREAPP_STARTUP_FUNCTION(installUnexpectedModalGuard)

// Every window test starts as a cook who has chosen nothing yet: the cook's settings
// ($XDG_CONFIG_HOME/saporel/saporel.conf: the panel chosen, the last PDF folder) live in a folder
// of the test's own, never in those of whoever runs the tests. A test may point elsewhere.
static void useTheTestsOwnSettings() {
    static QTemporaryDir folder;
    if (folder.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}
Q_COREAPP_STARTUP_FUNCTION(useTheTestsOwnSettings)
