/*
 * Decodes stored pictures and shows them in two labels, one free-standing and one bound to a
 * field. Both go through ImagenDeBytes, and a null image is the sign of failure from the file
 * reader up to the label. TDBImage also keeps the raw bytes, because the field receives those and
 * not a re-encoded pixmap.
 */
#include "platform/ui/Image.h"

#include "platform/db/Field.h"
#include "platform/ui/DBFieldBinding.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

QImage ImagenDeBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty()) return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return QImage();
    QImageReader lector(&buffer);
    lector.setDecideFormatFromContent(true);
    // Unrecognised content gives an empty format and is refused here; data with a valid header but
    // a broken body can pass and still come back null from read().
    const QByteArray formato = lector.format().toLower();
    if (formato != "bmp" && formato != "jpeg" && formato != "png") return QImage();
    return lector.read();
}

namespace {

// The file's bytes; empty when it cannot be read.
QByteArray LeerArchivo(const QString &path)
{
    QFile archivo(path);
    if (!archivo.open(QIODevice::ReadOnly)) return QByteArray();
    return archivo.readAll();
}

} // namespace

TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool TImage::LoadFromBytes(const QByteArray &Bytes)
{
    const QImage imagen = ImagenDeBytes(Bytes);
    m_picture = imagen.isNull() ? QPixmap() : QPixmap::fromImage(imagen);
    if (m_picture.isNull()) clear();
    else setPixmap(m_picture);
    return !m_picture.isNull();
}

bool TImage::LoadFromFile(const QString &Path)
{
    return LoadFromBytes(LeerArchivo(Path));
}

void TImage::Clear()
{
    m_picture = QPixmap();
    clear();
}

// The lambdas lead to m_bytes and m_picture, which are built after the TDBControl base, so they
// must not run during its constructor.
TDBImage::TDBImage(QWidget *parent)
    : QLabel(parent), TDBControl([this] { Mostrar(); }, [this] { Escribir(); })
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

TDBImage::~TDBImage() = default;

bool TDBImage::LoadFromBytes(const QByteArray &Bytes)
{
    const QImage imagen = ImagenDeBytes(Bytes);
    // Decoding comes first so that unusable bytes never put the data set into edit mode.
    if (imagen.isNull() || !m_binding->Modificar()) return false;
    m_bytes = Bytes;
    Ver(imagen);
    m_binding->UpdateRecord();
    return true;
}

void TDBImage::SetReadOnly(bool On)
{
    m_binding->SetReadOnly(On);
}

bool TDBImage::LoadFromFile(const QString &Path)
{
    return LoadFromBytes(LeerArchivo(Path));
}

void TDBImage::Mostrar()
{
    TField *campo = Field();
    // Bytes that cannot be shown are kept too, so Escribir hands back the same content even while
    // the label is empty.
    m_bytes = campo ? campo->AsBytes() : QByteArray();
    Ver(ImagenDeBytes(m_bytes));
}

void TDBImage::Escribir()
{
    if (TField *campo = Field()) campo->SetAsBytes(m_bytes);
}

void TDBImage::Ver(const QImage &Imagen)
{
    m_picture = Imagen.isNull() ? QPixmap() : QPixmap::fromImage(Imagen);
    if (m_picture.isNull()) clear();
    else setPixmap(m_picture);
}
