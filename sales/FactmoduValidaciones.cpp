// TMDFacturacion: the pre-invoicing reports: the general report of the company's
// configuration, the report of the run's work table before provisional invoices are prepared
// and the report of the provisional invoices before they become real ones.
#include "sales/Factmodu.h"
#include "sales/FactmoduValidaciones.h"
#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QStringList>

#include <algorithm>
#include <optional>

using namespace validacionfacturas;

namespace {


// The expiry check of the signing certificate with the TicketBAI service's test.
QString RevisionCertificadoTicketBAI(const QString &Huella)
{
    TDateTime expiracion = 0;
    QString mensaje;
    const bool valido = ServicioTicketBAI().CertificadoTBAIValido(Huella, expiracion, mensaje);
    return RevisionCertificado(valido, expiracion, mensaje, Date());
}

// The expiry check of the tax-office certificate with the reporting service's test.
QString RevisionCertificadoVRX(const QString &Huella)
{
    TDateTime expiracion = 0;
    QString mensaje;
    const bool valido = ServicioVRX().CertificadoValido(Huella, expiracion, mensaje);
    return RevisionCertificado(valido, expiracion, mensaje, Date());
}

// The options' value of a name up to the next line break.
QString Opcion(const QString &Opciones, const QString &Nombre)
{
    return ExtraerEntre(Opciones, Nombre, kFinLinea);
}


// An invoice of the run's work table: its number and customer as the table holds them, and
// how many lines it has.
struct TFacturaTrabajo
{
    QString Numero, Cliente;
    int Lineas = 0;
};

// What the report looks at in the work table: the invoices with lines, by number and
// customer, and the delivery notes of any invoice, in ascending order, each once.
struct TTablaTrabajo
{
    QList<TFacturaTrabajo> Facturas;
    QList<int> Albaranes;
};

// The statement of an invoice of the work table: its customer's origin, residence key and tax
// code, and its number's series function.
const QString kColumnasFactura = QStringLiteral("SELECT CF.Origen AS FacturaOrigen, CF.ClaveIdPaisResidencia AS FacturaClaveIdPaisResidencia, "
                                                "CF.CIF AS FacturaCIF, S.Funcion AS FuncionSerie");
const QString kDesdeFactura =
    QStringLiteral("   FROM (SELECT ISNULL(dbo.fnPralix_GetSerie(:Numero, ''), 0) AS Serie) G   LEFT JOIN SERIE S     ON S.Codigo = G.Serie"
                   "   LEFT JOIN CLIENTE CF     ON CF.Codigo = :Codigo");

const QString &SentenciaFactura()
{
    static const QString sentencia = kColumnasFactura + kDesdeFactura;
    return sentencia;
}

// The same statement reading the note :NumeroAlbaran's row too, written once.
const QString &SentenciaFacturaYAlbaran()
{
    static const QString sentencia = kColumnasFactura + QStringLiteral(", ") + ColumnasAlbaran() + kDesdeFactura
        + QStringLiteral("   LEFT JOIN ALBARAN A     ON A.NumeroAlbaran = :NumeroAlbaran") + UnionesAlbaran();
    return sentencia;
}

// The work table read by one statement, a row for each invoice, customer and note; nothing
// when it fails (the failure is a finding).
TTablaTrabajo LeerTablaTrabajo(const QString &Tabla, const QString &BaseDatos, QString &Hallazgos)
{
    const QList<QStringList> grupos =
        ConsultarFilas(QStringLiteral("SELECT NumeroFactura, CodigoCliente, NumeroAlbaran, SUM(CASE WHEN Linea <> 0 THEN 1 ELSE 0 END)   FROM ") + Tabla
                           + QStringLiteral("  WHERE NumeroFactura <> 0 ") + QStringLiteral("  GROUP BY NumeroFactura, CodigoCliente, NumeroAlbaran")
                           + QStringLiteral("  ORDER BY NumeroFactura, CodigoCliente, NumeroAlbaran"),
                       BaseDatos, Hallazgos);
    TTablaTrabajo trabajo;
    for (const QStringList &grupo : grupos) {
        const int lineas = EnteroDeTexto(grupo.value(3));
        if (lineas > 0) {
            if (trabajo.Facturas.isEmpty() || trabajo.Facturas.last().Numero != grupo.value(0)
                || trabajo.Facturas.last().Cliente != grupo.value(1))
                trabajo.Facturas.append({grupo.value(0), grupo.value(1), 0});
            trabajo.Facturas.last().Lineas += lineas;
        }
        const int albaran = EnteroDeTexto(grupo.value(2));
        if (albaran != 0) trabajo.Albaranes << albaran;
    }
    std::sort(trabajo.Albaranes.begin(), trabajo.Albaranes.end());
    trabajo.Albaranes.erase(std::unique(trabajo.Albaranes.begin(), trabajo.Albaranes.end()), trabajo.Albaranes.end());
    return trabajo;
}

} // namespace

QString TMDFacturacion::ValidacionPreviaFacturacionGeneral(const QString &Opciones)
{
    if (!ConTicketBAI() && !ConVRX()) return QString();
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.ParamGenerales");
    const QString organismo = ParametroGeneral(QStringLiteral("OrganismoTributario"));
    QString hallazgos;
    if (ParametroGeneral(QStringLiteral("RazonSocial")).trimmed().isEmpty())
        hallazgos += Error(QStringLiteral("Debe rellenar los parámetros globales de empresa con su Razón Social."));
    const QString cif = ParametroGeneral(QStringLiteral("CIF")).trimmed();
    if (cif.isEmpty())
        hallazgos += Error(QStringLiteral("Debe rellenar los parámetros globales de empresa con su CIF."));
    else if (!TModuloDatos::EsDocumentoNacionalValido(cif))
        hallazgos += Error(QStringLiteral("El CIF de los parámetros globales de empresa no es válido."));
    if (!Opciones.contains(QLatin1String("DesactivarValidacionCertificados"))) {
        if (modulo.GetHuellaDigitalCertificadoFirmaElectronica().isEmpty() && !ConVRX())
            hallazgos += Error(QStringLiteral("Debe rellenar los parámetros globales de certificados con la Huella para la Firma Electrónica."));
        if (!Contiene(organismo, "Bizkaia") && modulo.GetHuellaDigitalCertificadoOrganismoTributario().isEmpty())
            hallazgos += Error(QStringLiteral("Debe rellenar los parámetros globales de certificados con la Huella para el Organismo Tributario."));
        if (modulo.GetTipoUbicacionCertificadoFirmaElectronica().isEmpty())
            hallazgos += Error(QStringLiteral("Debe rellenar los parámetros globales de certificados con el Tipo de Ubicación del Certificado."));
    }
    if (Contiene(organismo, "Bizkaia-140") && ParametroGeneral(QStringLiteral("CodigoEpigrafe")).trimmed().isEmpty())
        hallazgos += Error(QStringLiteral("Debe rellenar los parámetros globales de empresa con el Código de Epígrafe."));
    return EnsamblarInforme(hallazgos, TTituloInforme::General);
}

QString TMDFacturacion::ValidacionPreviaFacturacionProvisional(const QString &Opciones)
{
    const QString tabla = Opcion(Opciones, QStringLiteral("TablaTemporal=")).trimmed();
    if (tabla.isEmpty()) return QString();
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetSerie");
    const bool ticketBAI = ConTicketBAI(), vrx = ConVRX();
    const bool certificados = !Opciones.contains(QLatin1String("DesactivarValidacionCertificados"));
    QString hallazgos;
    if (ticketBAI && certificados) {
        const QString huella = modulo.GetHuellaDigitalCertificadoFirmaElectronica();
        if (!huella.isEmpty()) hallazgos += RevisionCertificadoTicketBAI(huella);
    }
    if (vrx && certificados) {
        const QString huella = modulo.GetHuellaDigitalCertificadoOrganismoTributario();
        if (!huella.isEmpty()) hallazgos += RevisionCertificadoVRX(huella);
    }

    const QString general = QStringLiteral("DatabaseGeneral");
    int ultimaFactura = 0;
    // The function of the last invoice's series, read with its customer; read on its own when
    // there is no invoice.
    std::optional<QString> funcionUltima;
    const TTablaTrabajo trabajo = LeerTablaTrabajo(tabla, general, hallazgos);
    // The first note's row, read by the last invoice's statement when that one reads it.
    std::optional<QString> filaPrimerAlbaran;
    for (const TFacturaTrabajo &factura : trabajo.Facturas) {
        // The invoice number goes into the statements only as an integer.
        const int numero = EnteroDeTexto(factura.Numero);
        const QString &cliente = factura.Cliente;
        const int lineas = factura.Lineas;
        ultimaFactura = numero;
        const QString sujeto = Sujeto(QStringLiteral("N.Factura: "), QString::number(numero));
        if ((ticketBAI || vrx) && lineas > kMaxLineasFactura)
            hallazgos += Error(sujeto + QStringLiteral(", Líneas: ") + QString::number(lineas) + QStringLiteral(". ")
                               + QStringLiteral("La factura tiene un número excesivo de líneas (Máx: ") + QString::number(kMaxLineasFactura)
                               + QStringLiteral(")."));
        QHash<QString, Variant> valores{{QStringLiteral("Numero"), Variant(numero)},
                                        {QStringLiteral("Codigo"), cliente.trimmed().isEmpty() ? Variant() : Variant(EnteroDeTexto(cliente))}};
        QString datos;
        bool leida = false;
        if (&factura == &trabajo.Facturas.last() && !trabajo.Albaranes.isEmpty()) {
            // The last invoice's statement reads the first note's row too, in columns of their
            // own names (none when the note has no row). When it fails, each is read by its
            // own statement, each failure a finding where it comes.
            valores.insert(QStringLiteral("NumeroAlbaran"), Variant(trabajo.Albaranes.first()));
            QString fallo;
            bool fallida = false;
            datos = ConsultarFila(SentenciaFacturaYAlbaran(), fallo, valores, &fallida);
            leida = !fallida;
            if (leida) filaPrimerAlbaran = datos;
            valores.remove(QStringLiteral("NumeroAlbaran"));
        }
        if (!leida)
            datos = ConsultarFila(SentenciaFactura(), hallazgos, valores);
        funcionUltima = ObtenerValorParametro(QStringLiteral("FuncionSerie"), datos);
        const QString origen = ObtenerValorParametro(QStringLiteral("FacturaOrigen"), datos);
        QString clave = ObtenerValorParametro(QStringLiteral("FacturaClaveIdPaisResidencia"), datos);
        if (clave.isEmpty()) clave = QStringLiteral("1");
        const QString cifCliente = ObtenerValorParametro(QStringLiteral("FacturaCIF"), datos);
        if (!(Contiene(origen, "Intracomunitario") || (Contiene(origen, "Extracomunitario") && clave != QLatin1String("1"))
              || cifCliente.startsWith(u'N')))
            continue;
        const QString lineasFactura = Consultar(QStringLiteral("SELECT CAST(NumeroAlbaran AS VARCHAR) + '/' + CAST(Linea AS VARCHAR)   FROM ")
                                                    + tabla + QStringLiteral("  WHERE NumeroFactura = ") + QString::number(numero)
                                                    + QStringLiteral("    AND NumeroAlbaran <> 0 ") + QStringLiteral("    AND Linea <> 0"),
                                                general, QString(), hallazgos);
        const QString lista = GetClausulaINLineasAlbaran(lineasFactura);
        const QString desde = QStringLiteral("   FROM LALBARAN   LEFT JOIN ARTICULO     ON ARTICULO.Codigo = LALBARAN.CodigoArticulo   "
                                             "WHERE CAST(NumeroAlbaran AS VARCHAR) + '/' + CAST(Linea AS VARCHAR) IN (")
            + lista + u')';
        const QString tipos =
            Consultar(QStringLiteral("SELECT COUNT(DISTINCT ARTICULO.TipoFuncionContable)") + desde, QStringLiteral("Database"), QString(), hallazgos);
        if (EnteroDeTexto(tipos) > 1)
            hallazgos += Error(sujeto + QStringLiteral(". ") + QStringLiteral("No es posible entregar bienes y servicios en la misma factura."));
        QString tipo = Consultar(QStringLiteral("SELECT DISTINCT ARTICULO.TipoFuncionContable") + desde, QStringLiteral("Database"), QString(),
                                 hallazgos);
        while (tipo.endsWith(kFinLinea)) tipo.chop(2);
        if (tipo == QLatin1String("Servicios") && !Contiene(origen, " SP") && !Contiene(origen, "Nacional"))
            hallazgos += Error(sujeto + QStringLiteral(". ") + QStringLiteral("El Origen es incorrecto para la entrega de servicios."));
    }

    // The series' function is read once for every note.
    const QString funcion =
        trabajo.Albaranes.isEmpty() ? QString() : funcionUltima ? *funcionUltima : SerieDeDocumento(ultimaFactura).Funcion;
    for (const int albaran : trabajo.Albaranes)
        if (filaPrimerAlbaran && albaran == trabajo.Albaranes.first())
            hallazgos += ValidacionPreviaAlbaranDeFila(albaran, *filaPrimerAlbaran, funcion);
        else
            hallazgos += ValidacionPreviaAlbaranDeSerie(albaran, funcion);
    return EnsamblarInforme(hallazgos, TTituloInforme::Provisional);
}

QString TMDFacturacion::ValidacionPreviaFacturacionReal(const QString &Opciones)
{
    QString general;
    {
        CursorEspera espera;
        general = ValidacionPreviaFacturacionGeneral(QString());
    }
    if (!general.isEmpty()) return general;

    // The per-invoice check reads its values up to the next ",".
    QString opciones;
    for (const QString &nombre : {QStringLiteral("TablaTemporal="), QStringLiteral("TablaLTemporal=")})
        if (Opciones.contains(nombre)) opciones += u',' + nombre + Opcion(Opciones, nombre);
    const qsizetype p = Opciones.indexOf(QLatin1String("FacturasProvisionales="));
    const QString lista = p < 0 ? QString() : Opciones.mid(p + qsizetype(qstrlen("FacturasProvisionales=")));
    QList<int> provisionales;
    for (const QString &item : lista.split(u',', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty()) provisionales << EnteroDeTexto(item);

    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.GetHuellaDigitalCertificadoFirmaElectronica");
    QString hallazgos;
    if (ConTicketBAI()) {
        const QString huella = modulo.GetHuellaDigitalCertificadoFirmaElectronica();
        if (!huella.isEmpty()) hallazgos += RevisionCertificadoTicketBAI(huella);
    }
    if (ConVRX()) {
        // The reporting service validates each invoice without registering it.
        const QString modalidad = TextoCampoSiExiste(Parametros, QStringLiteral("ModalidadFacturacion")).contains(QLatin1String("Provisional"))
            ? QStringLiteral("FacturacionProvisional")
            : QString();
        for (const int numero : provisionales) {
            QString respuesta;
            ServicioVRX().EnviarFacturaVRX(numero, QStringLiteral("Validar"), respuesta, modalidad);
            if (respuesta.contains(QLatin1String("Error:"))) hallazgos += Error(respuesta);
        }
    }
    for (const int numero : provisionales) hallazgos += ValidacionPreviaFacturaProvisional(numero, opciones);
    return EnsamblarInforme(hallazgos, TTituloInforme::Provisional);
}
