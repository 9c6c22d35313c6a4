// The multipart/form-data bodies of uploads and transcriptions.
#include "genew/ia/FormularioMultiparte.h"

#include <QUuid>

namespace {

QByteArray NombreCitado(const QString &Nombre)
{
    QByteArray t = Nombre.toUtf8();
    t.replace("%", "%25").replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A");
    return '"' + t + '"';
}

} // namespace

TFormularioMultiparte::TFormularioMultiparte()
    : m_limite("----DorvantixLimite" + QUuid::createUuid().toByteArray(QUuid::Id128))
{
}

void TFormularioMultiparte::AgregarCampo(const QString &Nombre, const QString &Valor)
{
    m_cuerpo += "--" + m_limite + "\r\nContent-Disposition: form-data; name=" + NombreCitado(Nombre) + "\r\n\r\n"
        + Valor.toUtf8() + "\r\n";
}

void TFormularioMultiparte::AgregarArchivo(const QString &Nombre, const QString &NombreArchivo, const QString &TipoMIME,
                                           const QByteArray &Contenido)
{
    m_cuerpo += "--" + m_limite + "\r\nContent-Disposition: form-data; name=" + NombreCitado(Nombre)
        + "; filename=" + NombreCitado(NombreArchivo) + "\r\nContent-Type: " + TipoMIME.toLatin1() + "\r\n\r\n"
        + Contenido + "\r\n";
}

QByteArray TFormularioMultiparte::Cuerpo() const { return m_cuerpo + "--" + m_limite + "--\r\n"; }

QByteArray TFormularioMultiparte::TipoContenido() const { return "multipart/form-data; boundary=" + m_limite; }
