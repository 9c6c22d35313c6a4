// TMDOdette: the delivery-schedule store of customers' order messages (DELINS headers and
// LDELINS lines), the import dispatcher that hands a file to the reader of its syntax, the
// message numbers, the message files of the exchange folders and the header summary of an
// EDIFACT DELINS or DELFOR file. Values taken from files reach SQL only as literals with
// their quotes doubled.
#include "edi/ODETMODU.h"

#include "edi/ODETMODX.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/TextEncoding.h"
#include "warehouse/Almamodu.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kSaltoDelins = QStringLiteral("\r\n");

QString RealDelins(double Valor)
{
    return ConvertirVariantEnTexto(Variant(Valor), QStringLiteral("Desentrecomillar"));
}

QString FechaDelins(TDateTime Valor)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(Valor), QStringLiteral("Desentrecomillar"));
}


} // namespace

bool TMDOdette::InsertarDelins(const TFilaInsercion &Fila)
{
    if (TModuloDatos::InsertSQL(Fila, QStringLiteral("Database"), QStringLiteral("Silenciosa")))
        return true;
    // Inside a unit of work the failure ends it without its changes.
    if (TransaccionEnCurso) ErrorEnTransaccion = true;
    return false;
}

namespace {

} // namespace

bool TMDOdette::LeerLineasMensaje(const QString &Fichero, QStringList &Lineas, QString &Motivo)
{
    Lineas.clear();
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) {
        Motivo = QStringLiteral("No se ha podido abrir el fichero ") + Fichero;
        return false;
    }
    if (f.size() > kTamanoMaximoMensaje) {
        Motivo = QStringLiteral("El fichero ") + Fichero + QStringLiteral(" supera el tamaño máximo de ")
                 + QString::number(kTamanoMaximoMensaje / (1024 * 1024)) + QStringLiteral(" MB");
        return false;
    }
    const QByteArray bytes = f.readAll();
    const TextEncoding codificacion = detectDocumentEncoding(bytes);
    // A file marked UTF-8 by its byte-order mark, or declared UTF-8, that holds other bytes is
    // not read with substitutes in their place.
    const qsizetype lineaMala = codificacion == TextEncoding::Utf8Bom || codificacion == TextEncoding::Utf8 ? invalidUtf8Line(bytes) : 0;
    if (lineaMala > 0) {
        Motivo = QStringLiteral("El fichero ") + Fichero
                 + (codificacion == TextEncoding::Utf8Bom ? QStringLiteral(" empieza como UTF-8 pero tiene caracteres que no son UTF-8")
                                                          : QStringLiteral(" se declara UTF-8 pero tiene caracteres que no son UTF-8"))
                 + QStringLiteral(" en la línea ") + QString::number(lineaMala);
        return false;
    }
    QString texto = decodeText(bytes, codificacion);
    if (texto.isEmpty()) return true;
    texto.replace(kSaltoDelins, QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    Lineas = texto.split(u'\n');
    if (Lineas.last().isEmpty()) Lineas.removeLast();
    return true;
}

QString TMDOdette::PrimerValorEDI(const QString &Sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString(), fallida);
    return fallida ? QString() : r.section(kSaltoDelins, 0, 0);
}

QString TMDOdette::MemoEDI(const QString &Sql)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QString(), fallida);
    return fallida ? QString() : r;
}

QString TMDOdette::DireccionEnvioPuntoDescarga(const QString &CodigoCliente, const QString &PuntoDescarga)
{
    const QString punto = Entrecomillar(PuntoDescarga);
    return PrimerValorEDI(QStringLiteral("SELECT TOP 1 CodigoDireccion FROM DIRCCION WHERE (CodigoCliente = ")
                          + Entrecomillar(CodigoCliente) + QStringLiteral(") AND (Tipo = 'Envio') AND ((CodigoDireccion = ")
                          + punto + QStringLiteral(") OR (PuntoOperacional = ") + punto
                          + QStringLiteral(")) ORDER BY CodigoDireccion"));
}

QString TMDOdette::ImportarMensaje(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                   const QString &CodigoCliente)
{
    const QString r = PrimerValorEDI(QStringLiteral("SELECT TipoMensaje, FormatoMensaje FROM CFGEDI WHERE Codigo = ")
                                     + Entrecomillar(CodigoConfiguracionEDI));
    const QString tipo = r.section(u'|', 0, 0);
    const QString formato = r.section(u'|', 1, 1);
    if (formato == QLatin1String("EDIFACT")
        && (tipo == QLatin1String("DELINS") || tipo == QLatin1String("DELFOR") || tipo == QLatin1String("ORDERS")
            || tipo == QLatin1String("DELJIT")))
        return ImportarMensajeEDIFACT(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    if (tipo == QLatin1String("DELFOR") && formato == QLatin1String("XML"))
        return ImportarMensajeXML(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    if (tipo == QLatin1String("VDA 4905") && formato == QLatin1String("VDA"))
        return ImportarMensajeVDA(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    if (tipo == QLatin1String("ORDERS") && formato == QLatin1String("NexMart"))
        return ImportarMensajeNexMart(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    if (tipo == QLatin1String("X12 850 PEDIDOS") && formato == QLatin1String("X12"))
        return ImportarMensajeX12(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    MensajeSegunSilencio(QStringLiteral("Configuración de mensaje con formato desconocido"));
    return QString();
}

QString TMDOdette::ComprobarNumeroMensajeOcupado(const QString &NumeroMensaje)
{
    return ComprobarNumeroMensajeOcupado(NumeroMensaje, QStringList());
}

QString TMDOdette::ComprobarNumeroMensajeOcupado(const QString &NumeroMensaje, const QStringList &Tomados)
{
    QString candidato = NumeroMensaje;
    if (candidato.isEmpty()) return candidato;
    // Bounded: two-digit suffixes run out after 99 renumberings.
    for (int contador = 1;; ++contador) {
        if (!Tomados.contains(candidato, Qt::CaseInsensitive)
            && PrimerValorEDI(QStringLiteral("SELECT COUNT(*) FROM DELINS WHERE NumeroMensaje = ") + Entrecomillar(candidato))
                       .toInt() == 0)
            return candidato;
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("Ya existe el mensaje ") + candidato
                                      + QStringLiteral(" ¿desea importar el mensaje con un numero diferente (SI) o con el mismo numero (NO)?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI") || contador > 99) {
            // The stored message stays as it is; the file's message is not stored.
            MensajeInformacionSegunSilencio(QStringLiteral("El mensaje ") + candidato
                                            + QStringLiteral(" ya existe y no se importa de nuevo"));
            return QString();
        }
        candidato = NumeroMensaje + u'/' + QStringLiteral("%1").arg(contador, 2, 10, QLatin1Char('0'));
        MensajeInformacionSegunSilencio(QStringLiteral("El mensaje será importado con el Número ") + candidato);
    }
}

void TMDOdette::GrabarCabeceraDELINS(const QString &NumeroMensaje, const QString &CodigoCliente,
                                     const QString &FechaMensaje, const QString &TipoMensaje)
{
    const TDateTime fecha = StrToDate(FechaMensaje);
    TFilaInsercion fila(QStringLiteral("DELINS"));
    fila.Par(QStringLiteral("NumeroMensaje"), NumeroMensaje);
    fila.Par(QStringLiteral("CodigoCliente"), QString::number(StrToIntDef(CodigoCliente, 0)));
    fila.Par(QStringLiteral("Tipo"), TipoMensaje);
    fila.Par(QStringLiteral("FechaMensaje"), FechaDelins(fecha));
    if (!InsertarDelins(fila)) MensajeSegunSilencio(QStringLiteral("Error grabando cabecera de mensaje ") + NumeroMensaje);
}

void TMDOdette::AgregaOtrosDatosDELINS(const QString &NumeroMensaje, const QString &NombreCampo, const QString &Valor)
{
    if (Valor.isEmpty() || Valor == QLatin1String("0")) return;
    bool fallida = false;
    const QString actual = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT OtrosDatos FROM DELINS WITH(NOLOCK) WHERE NumeroMensaje = ") + Entrecomillar(NumeroMensaje),
        QStringLiteral("Database"), QString(), fallida);
    if (fallida) return;
    const QString nuevo = actual.isEmpty() || actual == QLatin1String(" ")
        ? NombreCampo + u'=' + Valor : actual + kSaltoDelins + NombreCampo + u'=' + Valor;
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE DELINS SET OtrosDatos = ") + Entrecomillar(nuevo)
                                           + QStringLiteral(" WHERE NumeroMensaje = ") + Entrecomillar(NumeroMensaje),
                                       QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida && TransaccionEnCurso) ErrorEnTransaccion = true;
}

void TMDOdette::GrabarLineaDELINS(const QString &NombreFicheroMensaje, const QString &NumeroMensaje,
                                  const QString &CodigoCliente, const QString &FechaMensaje,
                                  const QString &FormatoMensaje, const QString &PuntoDescarga, const QString &SuPedido,
                                  const QString &CodigoAlternativo, const QString &CodigoEAN,
                                  const QString &TipoEntrega, const QString &SituacionPrograma,
                                  const QString &CantidadTotalSuministrada, int UltimoAlbaran, double Cantidad,
                                  double CantidadUltimoAlbaran, double Precio, TDateTime FechaEntrega,
                                  TDateTime FechaUltimoAlbaran)
{
    if (MetodoExtImplementado(QStringLiteral("GrabarLineaDELINS"))) {
        MDOdetteExt->GrabarLineaDELINS(NombreFicheroMensaje, NumeroMensaje, CodigoCliente, FechaMensaje, FormatoMensaje,
                                       PuntoDescarga, SuPedido, CodigoAlternativo, CodigoEAN, TipoEntrega,
                                       SituacionPrograma, CantidadTotalSuministrada, UltimoAlbaran, Cantidad,
                                       CantidadUltimoAlbaran, Precio, FechaEntrega, FechaUltimoAlbaran);
        return;
    }
    const QString numero = Entrecomillar(NumeroMensaje);
    if (PrimerValorEDI(QStringLiteral("SELECT COUNT(*) FROM DELINS WHERE NumeroMensaje = ") + numero).toInt() == 0) {
        const bool cerrado = FormatoMensaje == QLatin1String("ORDERS") || FormatoMensaje == QLatin1String("DELJIT")
                             || FormatoMensaje == QLatin1String("X12 850 PEDIDOS");
        GrabarCabeceraDELINS(NumeroMensaje, CodigoCliente, FechaMensaje,
                             cerrado ? QStringLiteral("Pedido Cerrado") : QStringLiteral("Pedido Abierto"));
        AgregaOtrosDatosDELINS(NumeroMensaje, QStringLiteral("CantidadTotalSuministrada"), CantidadTotalSuministrada);
    }
    const int linea =
        StrToIntDef(PrimerValorEDI(QStringLiteral("SELECT MAX(Linea) FROM LDELINS WITH(NOLOCK) WHERE NumeroMensaje = ") + numero), 0)
        + 1;
    QString articulo;
    // A customer code that is not a whole number stops the line with the conversion error; no
    // customer (0) resolves nothing rather than asking for one.
    const int cliente = StrToInt(CodigoCliente);
    const auto resuelve = [&](const QString &codigo) {
        return !codigo.isEmpty() && cliente != 0 && MDAlmacen && MDAlmacen->ExisteCodigoClienteArticulo(cliente, codigo, articulo);
    };
    if (!resuelve(CodigoEAN)) {
        articulo.clear();
        if (!resuelve(CodigoAlternativo)) {
            articulo.clear();
            MensajeSegunSilencio(QStringLiteral("No existe el código EAN ") + CodigoEAN + QStringLiteral(" ó el código alternativo ")
                                 + CodigoAlternativo + QStringLiteral(" en el cliente ") + CodigoCliente);
        }
    }
    static const QStringList entregas{QStringLiteral("3 - Atrasado"), QStringLiteral("4 - Entrega Urgente"),
                                      QStringLiteral("5 - Cancelar Pedido Previo")};
    static const QStringList situaciones{QStringLiteral("1 - En Firme"), QStringLiteral("2 - Convenido en Stock"),
                                         QStringLiteral("3 - Convenido en Material"), QStringLiteral("4 - Prevision")};
    QString entrega, situacion;
    if (TipoEntrega.size() == 1 && TipoEntrega >= QLatin1String("3") && TipoEntrega <= QLatin1String("5"))
        entrega = entregas[TipoEntrega.toInt() - 3];
    if (SituacionPrograma.size() == 1 && SituacionPrograma >= QLatin1String("1") && SituacionPrograma <= QLatin1String("4"))
        situacion = situaciones[SituacionPrograma.toInt() - 1];
    QString fichero = NombreFicheroMensaje;
    fichero = fichero.mid(qMax(fichero.lastIndexOf(u'\\'), fichero.lastIndexOf(u'/')) + 1).left(40);

    TFilaInsercion fila(QStringLiteral("LDELINS"));
    fila.Par(QStringLiteral("NumeroMensaje"), NumeroMensaje);
    fila.Par(QStringLiteral("Linea"), QString::number(linea));
    fila.Par(QStringLiteral("CodigoDireccionEnvio"), DireccionEnvioPuntoDescarga(CodigoCliente, PuntoDescarga));
    // A value longer than its column fails the insert rather than being cut.
    fila.Par(QStringLiteral("SuPedido"), SuPedido);
    fila.Par(QStringLiteral("CodigoAlternativo"), CodigoAlternativo);
    fila.Par(QStringLiteral("CodigoArticulo"), articulo);
    fila.Par(QStringLiteral("UltimoAlbaran"), QString::number(UltimoAlbaran));
    fila.Par(QStringLiteral("FechaUltimoAlbaran"), FechaDelins(FechaUltimoAlbaran));
    fila.Par(QStringLiteral("CantidadUltimoAlbaran"), RealDelins(CantidadUltimoAlbaran));
    fila.Par(QStringLiteral("FechaEntrega"), FechaDelins(FechaEntrega));
    fila.Par(QStringLiteral("Cantidad"), RealDelins(Cantidad));
    fila.Par(QStringLiteral("Precio"), RealDelins(Precio));
    fila.Par(QStringLiteral("Observaciones"), fichero);
    fila.Par(QStringLiteral("TipoEntrega"), entrega);
    fila.Par(QStringLiteral("SituacionPrograma"), situacion);
    if (!InsertarDelins(fila))
        MensajeSegunSilencio(QStringLiteral("Error grabando la linea ") + QString::number(linea) + QStringLiteral(" del mensaje ")
                             + NumeroMensaje);
}

void TMDOdette::AsignarEstadoMensajeDELINSDELFOR(const QString &NombreFicheroTexto)
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    const QString entrada = Parametro(QStringLiteral("UbicacionDELINS")).trimmed();
    const QString procesado = Parametro(QStringLiteral("UbicacionDELINSProcesado")).trimmed();
    if (entrada.isEmpty() || !QFileInfo(entrada).isDir()) return;
    const QString buscado = QFileInfo(NombreFicheroTexto).absoluteFilePath().toUpper();
    QDirIterator it(entrada, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (QFileInfo(ruta).absoluteFilePath().toUpper() != buscado) continue;
        // The file leaves the incoming folder only once its copy is in the processed folder.
        const QString destino = QDir(procesado).filePath(QFileInfo(ruta).fileName());
        if (procesado.isEmpty() || !QFileInfo(procesado).isDir() || !CopiarArchivo(ruta, destino)) {
            MensajeSegunSilencio(QStringLiteral("No se ha podido mover el fichero ") + ruta
                                 + QStringLiteral(" a la carpeta de mensajes procesados ") + procesado);
            return;
        }
        QFile::remove(ruta);
        return;
    }
}

bool TMDOdette::FicheroEDIPreviamenteGenerado(const QString &NormaMensaje, int NumeroDocumento)
{
    TModuloDatos::RefrescarTabla(Parametros, QStringLiteral("Apertura/Cierre"));
    QString carpeta;
    if (NormaMensaje == QLatin1String("ORDRSP")) carpeta = Parametro(QStringLiteral("UbicacionORDRSP"));
    else if (NormaMensaje == QLatin1String("AVIEXP") || NormaMensaje == QLatin1String("DESADV")
             || NormaMensaje == QLatin1String("VDA 4913"))
        carpeta = Parametro(QStringLiteral("UbicacionAVIEXP"));
    else if (NormaMensaje == QLatin1String("INVOIC")) carpeta = Parametro(QStringLiteral("UbicacionINVOIC"));
    carpeta = carpeta.trimmed();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) return false;
    const QString marca = (NormaMensaje + u'_' + QString::number(NumeroDocumento) + u'_').toUpper();
    QDirIterator it(carpeta, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (!it.next().toUpper().contains(marca)) continue;
        MensajeSegunSilencio(QStringLiteral("¡No se genera mensaje EDI ya que ha sido generado anteriormente!"));
        return true;
    }
    return false;
}
