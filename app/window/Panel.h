#pragma once

#include <QFrame>
#include <QString>

// A raised panel with a one-line caption, aligned within an inner border; it can hold controls.
class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)

public:
    explicit TPanel(QWidget* parent = nullptr);

    QString caption() const { return FCaption; }
    void setCaption(const QString& caption);
    Qt::Alignment alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment alignment);
    int borderWidth() const { return FBorderWidth; }
    void setBorderWidth(int width);
    // Where the caption is drawn; a caption wider than this takes a smaller font.
    QRect CaptionRect() const;
    QFont CaptionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString FCaption;
    Qt::Alignment FAlignment = Qt::AlignCenter;
    int FBorderWidth = 0;
};
