// TMDOdette::GenerarSolicitudOfertaUBLTeskaNet: a request for quotation gathered into the
// header, lines and attachments blocks and written as a UBL RequestForQuotation by the suite
// library's TbcQBX.
//
// Attached files: the request's own objects of BLOBTAB (key: the request number) and its
// lines' (key: the number, "|" and the line), matched exactly so that request 12 never takes
// request 120's files; objects that came in from the platform ("Entrada-…") and objects whose
// name would not be a plain file name are never offered. Chosen files are extracted into the
// platform's documents folder for the library and deleted once it has written the document.
#include "edi/ODETMODU.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiConfirmacion.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcQBX.h"
#include "platform/comlib/bcQBXUbl.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QDir>
#include <QFile>

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kDelimitador = QStringLiteral("$DELIMITADOR$");

// The attached objects one statement finds, as "NombreTabla$…$ClaveTabla$…$IdObjeto$…$Nombre
// $…$TipoObjeto" lines; none when the statement fails.
QStringList ObjetosAdjuntos(const QString &NombreTabla, const QString &CondicionClave)
{
    const QString sql = QStringLiteral("SELECT NombreTabla, ClaveTabla, IdObjeto, Nombre, TipoObjeto FROM BLOBTAB "
                                       "WHERE NombreTabla = ") +
                        Entrecomillar(NombreTabla) + QStringLiteral(" AND ClaveTabla ") + CondicionClave +
                        QStringLiteral(" AND IdObjeto NOT LIKE ('Entrada-%')");
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"),
                                                             QStringLiteral("DelimitadorStd=") + kDelimitador, fallida);
    if (fallida) return {};
    QStringList objetos;
    for (const QString &fila : filas.split(kCRLF, Qt::SkipEmptyParts))
        if (fila.split(kDelimitador).size() == 5) objetos << fila;
    return objetos;
}

} // namespace

QString TMDOdette::GenerarSolicitudOfertaUBLTeskaNet(int NumeroSolicitud)
{
    const QString carpeta = CarpetaDocumentosTeskaNet();
    if (carpeta.isEmpty() || !QDir(generuti::RutaNativa(carpeta)).exists())
        return QStringLiteral("Error: No existe la carpeta de documentos de Teska Net: ") + carpeta;
    const QString path = generuti::RutaNativa(generuti::AnadirSeparador(carpeta) + QStringLiteral("SolcOferta") +
                                              QStringLiteral("%1").arg(NumeroSolicitud, 8, 10, QLatin1Char('0')) +
                                              QStringLiteral(".xml"));

    // Header: the request with its supplier, reception address and carrier.
    const QString sqlCabecera = QStringLiteral(
        "SELECT SOLICTD.*, PROVEEDR.CIF AS PROVEEDR_CIF, DIRRECEP.Poblacion AS DIRRECEP_Poblacion, "
        "DIRRECEP.CodigoPostal AS DIRRECEP_CodigoPostal, DIRRECEP.Provincia AS DIRRECEP_Provincia, "
        "DIRRECEP.Direccion AS DIRRECEP_Direccion, DIRRECEP.Pais AS DIRRECEP_Pais, "
        "TRANSPRT.Nombre AS TRANSPRT_Nombre, TRANSPRT.Poblacion AS TRANSPRT_Poblacion, "
        "TRANSPRT.CodigoPostal AS TRANSPRT_CodigoPostal, TRANSPRT.Provincia AS TRANSPRT_Provincia, "
        "TRANSPRT.Direccion AS TRANSPRT_Direccion, TRANSPRT.Pais AS TRANSPRT_Pais, "
        "TRANSPRT.PersonaContacto AS TRANSPRT_PersonaContacto, TRANSPRT.Telefono AS TRANSPRT_Telefono, "
        "TRANSPRT.Fax AS TRANSPRT_FAX "
        "FROM SOLICTD INNER JOIN PROVEEDR ON SOLICTD.CodigoProveedor = PROVEEDR.Codigo "
        "LEFT OUTER JOIN DIRRECEP ON SOLICTD.CodigoDireccionRecepcion = DIRRECEP.Codigo "
        "LEFT OUTER JOIN TRANSPRT ON SOLICTD.CodigoTransporte = TRANSPRT.Codigo "
        "WHERE SOLICTD.NumeroSolicitud = %1").arg(NumeroSolicitud);
    QString cabecera = TModuloDatos::EjecutarSentenciaSQL(sqlCabecera, QStringLiteral("Database"),
                                                          QStringLiteral("FormatoINI"));
    cabecera.replace(u'\u00B7', kCRLF);

    const QString sqlLineas = QStringLiteral(
        "SELECT LSOLICTD.*, ISNULL(PROVARTI.CodigoAlternativo, '') AS PROVARTI_CodigoAlternativo "
        "FROM LSOLICTD LEFT OUTER JOIN PROVARTI ON LSOLICTD.CodigoProveedor = PROVARTI.CodigoProveedor "
        "AND LSOLICTD.CodigoArticulo = PROVARTI.CodigoArticulo "
        "WHERE LSOLICTD.NumeroSolicitud = %1").arg(NumeroSolicitud);
    const QString lineas = TModuloDatos::EjecutarSentenciaSQL(sqlLineas, QStringLiteral("Database"),
                                                              QStringLiteral("FormatoINI"));
    const int cantidadLineas = int(lineas.split(kCRLF, Qt::SkipEmptyParts).size());

    QStringList pie;
    pie << QStringLiteral("CantidadLineas=") + QString::number(cantidadLineas)
        << QStringLiteral("Hora=") + TimeToStr(Now()) << DatosEmpresaUBLTeskaNet();
    if (!cabecera.isEmpty() && !cabecera.endsWith(kCRLF)) cabecera += kCRLF;
    cabecera += pie.join(kCRLF);

    QStringList extraidos;
    const QString adjuntos = AdjuntosUBLTeskaNet(QStringLiteral("SOLICTD"), QStringLiteral("LSOLICTD"), NumeroSolicitud,
                                                 QStringLiteral("¿Desea incluir los documentos adjuntos en la solicitud?"),
                                                 carpeta, extraidos);

    TbcQBX qbx;
    const QString error = qbx.GenerarDocumentoSolicitudOfertaUBL(path, cabecera, lineas, adjuntos);
    BorrarAdjuntosUBLTeskaNet(extraidos);
    return error.isEmpty() ? path : error;
}

QString TMDOdette::AdjuntosUBLTeskaNet(const QString &TablaCabecera, const QString &TablaLineas, int Numero,
                                       const QString &Pregunta, const QString &Carpeta, QStringList &Extraidos)
{
    const QString numero = QString::number(Numero);
    QStringList objetos = ObjetosAdjuntos(TablaCabecera, QStringLiteral("= ") + Entrecomillar(numero));
    objetos += ObjetosAdjuntos(TablaLineas, QStringLiteral("LIKE ") + Entrecomillar(LiteralLike(numero + u'|') + u'%'));
    QStringList ofrecidos;
    for (const QString &objeto : objetos) {
        const QStringList c = objeto.split(kDelimitador);
        if (qbxubl::NombreAdjuntoValido(c[3] + u'.' + c[4])) ofrecidos << objeto;
    }
    QString adjuntos;
    if (ofrecidos.isEmpty() || !ConfirmadoSegunSilencio(Pregunta, QStringLiteral("NO"))) return adjuntos;
    for (const QString &objeto : ofrecidos) {
        const QStringList c = objeto.split(kDelimitador);
        const QString destino = generuti::RutaNativa(generuti::AnadirSeparador(Carpeta) + c[3] + u'.' + c[4]);
        if (ModuloDatos) ModuloDatos->GetArchivoEnBLOBTAB(c[0], c[1], c[2], destino);
        adjuntos += c[1] + u';' + destino + kCRLF;
        Extraidos << destino;
    }
    return adjuntos;
}

void TMDOdette::BorrarAdjuntosUBLTeskaNet(const QStringList &Extraidos)
{
    // The extracted files go; the written document stays. Each is removed by its exact name,
    // never as a mask.
    for (const QString &extraido : Extraidos) QFile::remove(extraido);
}

QString TMDOdette::DatosEmpresaUBLTeskaNet()
{
    QStringList lineas;
    for (const char *campo : {"RazonSocial", "Poblacion", "CodigoPostal", "Provincia", "Direccion", "CIF",
                              "PersonaContacto"}) {
        const QString nombre = QString::fromLatin1(campo);
        lineas << QStringLiteral("PARAGENE_") + nombre + u'=' +
                      (ModuloDatos ? ModuloDatos->ValorParamGenerales(nombre) : QString());
    }
    return lineas.join(kCRLF);
}
