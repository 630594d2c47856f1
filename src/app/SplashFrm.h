#pragma once
// The splash window: the picture alone, centred, for 3000 ms with the hourglass over it. Its
// timer hides it, runs the main window's load, then shows the main window and the builder.

#include <QWidget>

class QLabel;
class QTimer;

namespace saporel {

class InterfaceFrm;

class SplashFrm : public QWidget {
    Q_OBJECT
  public:
    explicit SplashFrm(InterfaceFrm& main, QWidget* parent = nullptr);

    void load(); // hourglass, picture, size, centre, timer on

  signals:
    void finished(); // the main window is loaded and shown

  private:
    void onSplashTmr();
    void unload();

    InterfaceFrm& m_main;
    QLabel* m_splashImg = nullptr;
    QTimer* m_splashTmr = nullptr;
    bool m_done = false;
};

} // namespace saporel
