#ifndef TIDEWELL_FRMSPLASH_H
#define TIDEWELL_FRMSPLASH_H

#include <QDialog>
#include <QImage>

class QLabel;
class QTimer;

namespace tidewell {

/// The start-up window: product, version, notice and credit over a tiled band; it closes
/// itself when its timer first fires.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    /// The 250 x 181 background tile, in pale blue and grey tones.
    static QImage backgroundTile();

    QTimer* timer() const { return m_timer; }

public Q_SLOTS:
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TileBackground();
    QLabel* addLabel(const char* name, const QString& text, int left, int top, int width, int height,
                     Qt::Alignment alignment, const QFont& font);

    QImage m_background; // persistent drawing: painted once, shown on every paint
    QTimer* m_timer;
};

} // namespace tidewell

#endif
