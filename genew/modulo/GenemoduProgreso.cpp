// The progress window of long operations, reached through the kernel with the title and the
// message in the user's language. A message "Text...detail" keeps its detail (a file name, a
// record) untranslated after the translated text.
#include "genew/modulo/Genemodu.h"

#include "genew/rutinas/GenerutiMensajes.h"

namespace {

const QString kPuntos = QStringLiteral("...");

QString MensajeTraducido(const QString &mensaje)
{
    const qsizetype puntos = mensaje.indexOf(kPuntos);
    if (puntos < 0) return TModuloDatos::GetMsgIdioma(mensaje);
    const qsizetype inicioDetalle = puntos + kPuntos.size();
    const qsizetype finDetalle = mensaje.indexOf(kPuntos, inicioDetalle);
    const QString detalle = finDetalle < 0 ? mensaje.mid(inicioDetalle) : mensaje.mid(inicioDetalle, finDetalle - inicioDetalle);
    return TModuloDatos::GetMsgIdioma(mensaje.left(puntos)) + kPuntos + detalle;
}

} // namespace

void TModuloDatos::MensajeProgreso(const QString &Funcion, const QString &Titulo, const QString &Mensaje,
                                   const QString &Valor)
{
    MostrarProgreso(Funcion, GetMsgIdioma(Titulo), MensajeTraducido(Mensaje), Valor);
}
