#ifndef QUORVEX_FRAME_P_H
#define QUORVEX_FRAME_P_H

#include <quorvex/olecolor.h>
#include <quorvex/quorvex_export.h>

#include <QWidget>

namespace quorvex {

/// A plain container that clips its children and fills itself with a back colour. It keeps no
/// back image, so it may be far taller than any screen (a sheet of ten thousand rows).
class QUORVEX_AUTOTEST_EXPORT ClipBox : public QWidget
{
    Q_OBJECT

public:
    explicit ClipBox(QWidget* parent = nullptr);
    OleColor BackColor() const { return m_back; }
    /// Skips an unchanged colour.
    void setBackColor(OleColor color);

private:
    OleColor m_back = 0x8000000F;
};

/// A frame: a single etched border with a caption at its top left, over a back colour.
/// BorderStyle 0 shows neither border nor caption.
class QUORVEX_AUTOTEST_EXPORT Frame : public QWidget
{
    Q_OBJECT

public:
    explicit Frame(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    OleColor BackColor() const { return m_back; }
    OleColor ForeColor() const { return m_fore; }
    /// Colours and font skip unchanged values.
    void setColors(OleColor back, OleColor fore);
    void setFrameFont(const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    int m_borderStyle = 1;
    OleColor m_back = 0x8000000F;
    OleColor m_fore = 0x80000012;
};

} // namespace quorvex

#endif
