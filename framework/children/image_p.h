#ifndef QUORVEX_IMAGE_P_H
#define QUORVEX_IMAGE_P_H

#include <quorvex/picture.h>
#include <quorvex/quorvex_export.h>

#include <QWidget>

namespace quorvex {

/// A picture on a form. Stretched, the picture fills the control; otherwise the control takes
/// the picture's size. BorderStyle 1 draws a single line around it, inside the control.
class QUORVEX_AUTOTEST_EXPORT Image : public QWidget
{
    Q_OBJECT

public:
    explicit Image(QWidget* parent = nullptr);

    Picture picture() const { return m_picture; }
    void setPicture(const Picture& picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);
    int BorderStyle() const { return m_borderStyle; }
    /// 0 none, 1 single line; error 380 otherwise.
    void setBorderStyle(int style);

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitToPicture();

    Picture m_picture;
    bool m_stretch = false;
    int m_borderStyle = 0;
    bool m_pressed = false;
};

} // namespace quorvex

#endif
