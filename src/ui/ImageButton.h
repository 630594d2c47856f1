#pragma once
// A picture that works as a button (the main window's toolbar and the windows' picture buttons).

#include <QLabel>

namespace saporel::ui {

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

} // namespace saporel::ui
