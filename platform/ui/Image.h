#pragma once
// TImage: a picture label; TDBImage: a picture label bound to a blob field. Both take their
// pictures from bytes whose format is told by their content, never by a file name, and only
// in the formats the stored pictures come in: BMP, JPEG and PNG. Bytes in any other format
// (or no picture at all) leave the control empty.
#include "platform/ui/DBControl.h"

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>

#include <stdexcept>

// The picture the bytes hold when they are a BMP, JPEG or PNG image; a null image otherwise.
QImage ImagenDeBytes(const QByteArray &bytes);

// A picture in a format the controls do not show, as the platform raises it.
class EInvalidGraphic : public std::runtime_error
{
public:
    explicit EInvalidGraphic(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class TImage : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TImage(QWidget *parent = nullptr);

    // Shows the picture of the bytes; false, and the control empty, for any other bytes.
    bool LoadFromBytes(const QByteArray &Bytes);
    // The same with a file's content; false for a file that cannot be read.
    bool LoadFromFile(const QString &Path);
    void Clear();
    bool Empty() const { return m_picture.isNull(); }
    QPixmap Picture() const { return m_picture; }

    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool On) { setScaledContents(On); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

private:
    QPixmap m_picture;
    int m_tag = 0;
};

class TDBImage : public QLabel, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TDBImage(QWidget *parent = nullptr);
    ~TDBImage() override;

    // A new picture from the user: the data set goes into edit mode, the control shows the
    // picture and the field takes the bytes as they are. False, with nothing changed, when the
    // bytes are no picture the control shows or the field cannot be modified.
    bool LoadFromBytes(const QByteArray &Bytes);
    bool LoadFromFile(const QString &Path);
    bool Empty() const { return m_picture.isNull(); }
    QPixmap Picture() const { return m_picture; }

    void SetReadOnly(bool On);
    bool Stretch() const { return hasScaledContents(); }
    void SetStretch(bool On) { setScaledContents(On); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

private:
    void Mostrar();
    void Escribir();
    void Ver(const QImage &Imagen);

    QByteArray m_bytes;
    QPixmap m_picture;
    int m_tag = 0;
};
