#pragma once
// The fixture of a window-test class whose test functions answer message boxes and dialogs:
// derive the class from WindowTest instead of QObject, and every test function gets a fresh
// ModalHelper, modals(), checked after the function like a last verifyAllAnswered() and then
// removed, so what one test leaves unanswered fails that test and never reaches the next.
//
//     class SaveTest : public saporel::test::WindowTest {
//         Q_OBJECT
//       private slots:
//         void savesTheRecipeBytes();   // uses modals().expect(...)
//     };

#include "ModalHelper.h"

#include <QObject>

#include <memory>

namespace saporel::test {

class WindowTest : public QObject {
    Q_OBJECT
  protected:
    ModalHelper& modals() { return *m_modals; }

  private slots:
    // Run by QtTest around each test function of the derived class.
    void init() { m_modals = std::make_unique<ModalHelper>(); }
    void cleanup() {
        m_modals->verifyAllAnswered();
        m_modals.reset();
    }

  private:
    std::unique_ptr<ModalHelper> m_modals;
};

} // namespace saporel::test
