// The pre-invoicing reports of the invoicing module: the company configuration, the run's work
// table (line counts, goods and services, the delivery notes), the provisional invoices, and
// how findings become the HTML report.
#include "FactFac3Prueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/db/ADOConnection.h"
#include "sales/FactmoduValidaciones.h"
#include "tests/support/CertificadoPrueba.h"

#include <tuple>
#include <utility>

#include <QTemporaryDir>

namespace {

class Validacion : public FacturacionRun
{
protected:
    void SetUp() override
    {
        FacturacionRun::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PAIS")});
    }

    // The company's tax office (TicketBAI for the Basque ones, VRX) and its general parameters.
    void Empresa(const QString &organismo, const QString &razonSocial = QStringLiteral("Talleres SA"),
                 const QString &cif = QStringLiteral("B12345678"))
    {
        const QString linea = EncriptarTextoKRM(QStringLiteral("OrganismoTributario"), QString()) + u'='
            + EncriptarTextoKRM(organismo, QString());
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Configuracion = ") + Entrecomillar(linea)
                                         + QStringLiteral(" WHERE Codigo = 1"));
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, RazonSocial, CIF, Iva1, Recargo1, Iva2, Recargo2) "
                                "VALUES (1, %1, %2, 21, 5.2, 10, 1.4)")
                     .arg(Entrecomillar(razonSocial), Entrecomillar(cif)));
        TModuloDatos::RefrescarTabla(ModuloDatos->Empresa);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // Invoice `factura` of customer `cliente` with `lineas` lines of delivery note `albaran`.
    void Lineas(int factura, int albaran, int lineas, int cliente = 1)
    {
        FilaTemporal(factura, albaran, 0, cliente, cliente);
        for (int l = 1; l <= lineas; ++l) FilaTemporal(factura, albaran, l, cliente, cliente);
    }

    // Delivery note 7 of the national customer 1, its header complete, with the LALBARAN rows
    // `lineas` (NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA,
    // PorcentajeRgo).
    void AlbaranNacional(const char *lineas)
    {
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, CIF) VALUES (1, 'C', 'Nacional', '12345678Z')"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Nombre, CIF, CodigoPostal, Direccion) "
                                "VALUES (7, 1, 'C', '12345678Z', '20001', 'Calle')"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo) VALUES ")
                 + QLatin1String(lineas));
    }

    QString Provisional()
    {
        return MDFacturacion->ValidacionPreviaFacturacionProvisional(QStringLiteral("TablaTemporal=") + modulo->Temporal->TableName());
    }
};

// The same checks on the embedded engine and on a PostgreSQL site.
using ValidacionMotores = EnCadaMotor<Validacion>;

const QString kExcesoLineas = QStringLiteral("La factura tiene un número excesivo de líneas (Máx: 975).");
const QString kIvaNoAdmitido = QStringLiteral("Porcentaje de IVA</font> no admitido");
const QString kRecargoNoAdmitido = QStringLiteral("Porcentaje de Recargo</font> no admitido");

} // namespace

TEST_F(Validacion, InformeGeneralDeLaEmpresa)
{
    // Without TicketBAI or VRX nothing is looked at, whatever the company lacks.
    Empresa(QString(), QString(), QString());
    EXPECT_EQ(MDFacturacion->ValidacionPreviaFacturacionGeneral(QString()), QString());

    struct Caso
    {
        const char *organismo, *razon, *cif, *opciones;
        QStringList hay, noHay;
    };
    const QString huellaFirma = QStringLiteral("Huella para la Firma Electrónica");
    const QString huellaOrganismo = QStringLiteral("Huella para el Organismo Tributario");
    const QString ubicacion = QStringLiteral("Tipo de Ubicación del Certificado");
    const Caso casos[] = {
        {"Gipuzkoa", "", "", "",
         {QStringLiteral("con su Razón Social."), QStringLiteral("con su CIF."), huellaFirma, huellaOrganismo, ubicacion},
         {QStringLiteral("no es válido")}},
        {"Gipuzkoa", "Talleres SA", "12", "DesactivarValidacionCertificados",
         {QStringLiteral("El CIF de los parámetros globales de empresa no es válido.")},
         {huellaFirma, huellaOrganismo, ubicacion, QStringLiteral("Razón Social.")}},
        // Bizkaia asks no tax-office fingerprint; its 140 model asks the activity code.
        {"Bizkaia-140", "Talleres SA", "B12345678", "",
         {huellaFirma, ubicacion, QStringLiteral("Código de Epígrafe")},
         {huellaOrganismo}},
        // VRX signs nothing: no signing fingerprint asked.
        {"VRX", "Talleres SA", "B12345678", "", {huellaOrganismo, ubicacion}, {huellaFirma}},
    };
    for (const Caso &c : casos) {
        Empresa(QString::fromUtf8(c.organismo), QString::fromUtf8(c.razon), QString::fromUtf8(c.cif));
        const QString informe = MDFacturacion->ValidacionPreviaFacturacionGeneral(QString::fromUtf8(c.opciones));
        EXPECT_TRUE(informe.startsWith(QStringLiteral("<font face=\"Segoe UI\" size=\" "))) << c.organismo;
        EXPECT_TRUE(informe.contains(QStringLiteral("INFORME DE VALIDACIÓN PREVIA DE FACTURACIÓN</font>"))) << c.organismo;
        EXPECT_TRUE(informe.contains(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;<font color=\"red\">$Error$ - "))) << c.organismo;
        EXPECT_FALSE(informe.contains(QStringLiteral("avisos"))) << c.organismo;
        EXPECT_FALSE(informe.contains(QStringLiteral("\r\n"))) << c.organismo;
        for (const QString &t : c.hay) EXPECT_TRUE(informe.contains(t)) << c.organismo << " " << t.toStdString();
        for (const QString &t : c.noHay) EXPECT_FALSE(informe.contains(t)) << c.organismo << " " << t.toStdString();
    }
}

TEST_F(Validacion, EnsamblajeDelInforme)
{
    using namespace validacionfacturas;
    EXPECT_EQ(EnsamblarInforme(QString(), TTituloInforme::General), QString());
    // Lines that are no finding are dropped; nothing left gives no report.
    EXPECT_EQ(EnsamblarInforme(QStringLiteral("nada que ver\r\n"), TTituloInforme::Provisional), QString());

    // The same finding twice shows once; only warnings: no errors section.
    const QString aviso = Aviso(QStringLiteral("Revise <b>esto</b>."));
    const QString soloAvisos = EnsamblarInforme(aviso + aviso, TTituloInforme::Provisional);
    EXPECT_EQ(soloAvisos.count(QStringLiteral("$Warning$ - Revise <b>esto</b>.")), 1) << soloAvisos.toStdString();
    EXPECT_FALSE(soloAvisos.contains(QStringLiteral("errores deben subsanarse")));
    EXPECT_TRUE(soloAvisos.contains(QStringLiteral("<br>Los siguientes avisos puede que deban tenerse en cuenta antes de continuar con el "
                                                   "proceso:<br><br>&nbsp;&nbsp;&nbsp;&nbsp;<font color=\"orange\">$Warning$ - Revise "
                                                   "<b>esto</b>.</font><br>")))
        << soloAvisos.toStdString();
    EXPECT_TRUE(soloAvisos.contains(QStringLiteral("INFORME DE VALIDACIÓN PREVIA DE FACTURACIÓN PROVISIONAL")));

    // Errors first, in black in the provisional report, then warnings.
    const QString mixto = EnsamblarInforme(aviso + Error(QStringLiteral("Uno.")) + Error(QStringLiteral("Dos.")), TTituloInforme::Provisional);
    const qsizetype uno = mixto.indexOf(QStringLiteral("<font color=\"black\">$Error$ - Uno.</font><br>"));
    const qsizetype dos = mixto.indexOf(QStringLiteral("<font color=\"black\">$Error$ - Dos.</font><br>"));
    const qsizetype avisos = mixto.indexOf(QStringLiteral("Los siguientes avisos"));
    EXPECT_TRUE(uno > 0 && dos > uno && avisos > dos) << mixto.toStdString();
    EXPECT_TRUE(mixto.endsWith(QStringLiteral("</font>")));

    // Certificates: not valid is an error with its expiry; less than a month left a warning.
    const TDateTime hoy = EncodeDate(2025, 3, 10);
    EXPECT_TRUE(RevisionCertificado(false, hoy, QStringLiteral("Caducado"), hoy).startsWith(QStringLiteral("$Error$ - Caducado (Fecha de expiración: ")));
    EXPECT_TRUE(RevisionCertificado(true, hoy + 21, QString(), hoy).startsWith(QStringLiteral("$Warning$ - Revise su certificado.")));
    EXPECT_EQ(RevisionCertificado(true, hoy + 35, QString(), hoy), QString());
}

TEST_F(Validacion, NumeroDeLineasDeUnaFactura)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen) VALUES (1, 'Cliente', 'Nacional')"));
    Lineas(100001, 7, 975);
    Lineas(100002, 8, 976);
    // Without TicketBAI or VRX the count never reports.
    Empresa(QString());
    EXPECT_FALSE(Provisional().contains(kExcesoLineas));

    Empresa(QStringLiteral("Gipuzkoa"));
    const QString informe = Provisional();
    EXPECT_EQ(informe.count(kExcesoLineas), 1) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("100002</b></font>, Líneas: 976. ")));
    EXPECT_FALSE(informe.contains(QStringLiteral("100001</b></font>, Líneas")));
}

TEST_F(Validacion, BienesYServiciosSegunOrigenYClave)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, TipoFuncionContable) VALUES ('B', 'Bienes'), ('S', 'Servicios')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo) VALUES (7, 1, 'B'), (7, 2, 'S'), (8, 1, 'S')"));
    Lineas(100001, 7, 2);
    Lineas(100002, 8, 1);
    const QString mezcla = QStringLiteral("No es posible entregar bienes y servicios en la misma factura.");
    const QString origen = QStringLiteral("El Origen es incorrecto para la entrega de servicios.");
    struct Caso
    {
        const char *origen, *clave, *cif;
        bool aplica;
    };
    const Caso casos[] = {
        {"Extracomunitario", "", "X1", false}, // an empty key counts as "1"
        {"Extracomunitario", "1", "X1", false},
        {"Extracomunitario", "2", "X1", true},
        {"Nacional", "", "N1234567J", true},   // a tax code beginning with "N"
        {"Nacional", "", "n1234567J", false},  // case-sensitive
        {"Intracomunitario", "", "FR1", true},
        {"Intracomunitario SP", "", "FR1", true},
    };
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("DELETE FROM CLIENTE"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, ClaveIdPaisResidencia, CIF) VALUES (1, 'C', '%1', '%2', '%3')")
                     .arg(QLatin1String(c.origen), QLatin1String(c.clave), QLatin1String(c.cif)));
        const QString informe = Provisional();
        EXPECT_EQ(informe.contains(mezcla), c.aplica) << c.origen << "/" << c.clave << "/" << c.cif;
        // Services alone: wrong for intra- or extra-community origins, right for " SP" and national.
        const bool origenMal = c.aplica && !QByteArray(c.origen).contains(" SP") && !QByteArray(c.origen).contains("Nacional");
        EXPECT_EQ(informe.contains(origen), origenMal) << c.origen << "/" << c.clave << "/" << c.cif;
    }
}

TEST_F(Validacion, SentenciaFallidaEsUnError)
{
    // A check that cannot run reports the server's reason instead of passing.
    const QString informe = MDFacturacion->ValidacionPreviaFacturacionProvisional(QStringLiteral("TablaTemporal=NO_EXISTE"));
    EXPECT_TRUE(informe.contains(QStringLiteral("<font color=\"black\">$Error$ - "))) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("NO_EXISTE"), Qt::CaseInsensitive)) << informe.toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Without a work table there is nothing to look at.
    EXPECT_EQ(MDFacturacion->ValidacionPreviaFacturacionProvisional(QStringLiteral("Otra=1")), QString());
}

TEST_F(Validacion, ComprobacionesDeUnAlbaran)
{
    Empresa(QStringLiteral("Gipuzkoa"));
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('FR', 'Francia', 'FR'), ('GR', 'Grecia', 'GR'), ('XX', 'Sin', NULL)"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, ClaveIdPaisResidencia) VALUES "
                            "(1, 'Nacional', 'Nacional', '1'), (2, 'Intra', 'Intracomunitario', NULL), (3, 'Extra', 'Extracomunitario', '6')"));
    struct Caso
    {
        const char *nota; // the delivery note's columns after its number and customer
        int cliente;
        QStringList hay, noHay;
    };
    const Caso casos[] = {
        {"Nombre = '', RazonSocial = ' Sociedad', CIF = '', CodigoPais = 'ES'", 1,
         {QStringLiteral("Debe introducir el campo <font color=\"blue\">CIF</font>"),
          QStringLiteral("tiene uno o varios espacios en blanco"), QStringLiteral("Código Postal"), QStringLiteral("Dirección")},
         {QStringLiteral("Razón Social o Nombre o ambas")}},
        {"Nombre = '', RazonSocial = '', CIF = '12345678Z', CodigoPostal = '20001', Direccion = 'Calle'", 1,
         {QStringLiteral("Razón Social o Nombre o ambas")},
         {QStringLiteral("CIF"), QStringLiteral("Código Postal")}},
        // An intra-community customer without key or ISO code.
        {"Nombre = 'I', CIF = 'DE123', CodigoPais = 'XX', CodigoPostal = '1', Direccion = 'D'", 2,
         {QStringLiteral("Clave de Id en País de Residencia"), QStringLiteral("C.País: </b>"), QStringLiteral("Código de País ISO")},
         {QStringLiteral("CIF Intracomunitario")}},
        // A Greek tax code must begin with "EL".
        {"Nombre = 'I', CIF = 'GR123456789', CodigoPais = 'GR', CodigoPostal = '1', Direccion = 'D'", 2,
         {QStringLiteral("CIF Intracomunitario")}, {}},
        {"Nombre = 'I', CIF = 'FR12345678901', CodigoPais = 'FR', CodigoPostal = '1', Direccion = 'D'", 2,
         {}, {QStringLiteral("CIF Intracomunitario"), QStringLiteral("Código de País")}},
        // Third parties' invoice: a series of that function must exist, and the auxiliary number.
        {"Nombre = 'E', EsFacturaTerceros = 'SI', CodigoPais = 'FR', CodigoPostal = '1', Direccion = 'D'", 3,
         {QStringLiteral("$Error$ - Debe existir al menos una serie con la Función de Facturas de Terceros."),
          QStringLiteral("Número de Factura Auxiliar")},
         {QStringLiteral("Clave de Id")}},
    };
    int numero = 100;
    for (const Caso &c : casos) {
        ++numero;
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente) VALUES (%1, %2)").arg(numero).arg(c.cliente));
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET %1 WHERE NumeroAlbaran = %2").arg(QLatin1String(c.nota)).arg(numero));
        const QString h = MDFacturacion->ValidacionPreviaAlbaran(numero, QStringLiteral("CodigoSerie=0"));
        for (const QString &t : c.hay) EXPECT_TRUE(h.contains(t)) << c.nota << " | " << t.toStdString() << "\n" << h.toStdString();
        for (const QString &t : c.noHay) EXPECT_FALSE(h.contains(t)) << c.nota << " | " << t.toStdString() << "\n" << h.toStdString();
        for (const QString &linea : QuitarCRLFFinal(h).split(QStringLiteral("\r\n")))
            EXPECT_TRUE(linea.startsWith(QStringLiteral("$Error$ - ")) || linea.startsWith(QStringLiteral("$Warning$ - "))) << linea.toStdString();
    }
    // The billing address replaces the note's own data.
    Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, CIF, CodigoPostal, Direccion) "
                            "VALUES (1, 1, 'Factura', 'Facturacion', '', '20001', 'Calle')"));
    const QString h = MDFacturacion->ValidacionPreviaAlbaran(102, QStringLiteral("CodigoSerie=0"));
    EXPECT_TRUE(h.contains(QStringLiteral("Debe introducir el campo <font color=\"blue\">CIF</font>"))) << h.toStdString();
    EXPECT_FALSE(h.contains(QStringLiteral("Razón Social o Nombre o ambas"))) << h.toStdString();
}

TEST_F(Validacion, LineasDelAlbaranConTicketBAI)
{
    AlbaranNacional("(7, 1, ' ', 1, 10, 10, 21, 5.2), (7, 2, 'B', 0, 10, 10, 10, 1.4), (7, 3, 'C', 2, 5, 0, 0, 0), "
                    "(7, 4, 'D', 1, 1, 1, 7, 0), (7, 5, 'E', 1, 1, 1, 21, 1.4)");
    const QString descripcion = QStringLiteral("Descripción</font> en blanco");
    const QString cantidad = QStringLiteral("Cantidad/Precio");
    const QString cero = QStringLiteral("Importe cero y Cantidad y Precio distintos de cero");
    const QString &iva = kIvaNoAdmitido, &recargo = kRecargoNoAdmitido;
    // Without TicketBAI or VRX the lines are not looked at.
    Empresa(QString());
    QString h = MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0"));
    for (const QString &t : {descripcion, cantidad, cero, iva, recargo}) EXPECT_FALSE(h.contains(t)) << t.toStdString();
    Empresa(QStringLiteral("Gipuzkoa"));
    h = MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0"));
    for (const QString &t : {descripcion, cantidad, cero, iva, recargo}) EXPECT_TRUE(h.contains(t)) << t.toStdString() << "\n" << h.toStdString();
    EXPECT_FALSE(h.contains(QStringLiteral("$Error$ - no such"))) << h.toStdString();
    // Invoicing through provisional invoices admits zero-amount lines.
    ParametrosFacturacion(QStringLiteral("ModalidadFacturacion=Provisional"));
    h = MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0"));
    EXPECT_FALSE(h.contains(cero));
}

// The company's own rates and surcharges (21 % with 5,2 %, 10 % with 1,4 %) are admitted;
// a rate the parameters lack, or a surcharge that is not its rate's, is not.
TEST_P(ValidacionMotores, TiposDeIVAYRecargoDeLosParametros)
{
    Empresa(QStringLiteral("Gipuzkoa"));
    AlbaranNacional("(7, 1, 'Tornillos', 2.5, 12.5, 31.25, 21, 5.2), (7, 2, 'Tuercas', 12.5, 2.5, 31.25, 10, 1.4), "
                    "(7, 3, 'Abono', 1, -181.5, -181.5, 21, 0), (7, 4, 'Arandelas', 2, 0.5, 1, 10, 0)");
    EXPECT_EQ(MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0")), QString());

    struct Caso
    {
        const char *linea; // a further line's Cantidad, Precio, Importe, PorcentajeIVA, PorcentajeRgo
        bool ivaRechazado, recargoRechazado;
    };
    const Caso casos[] = {
        {"1, 12.5, 12.5, 7, 0", true, false},
        {"1, 12.5, 12.5, 21, 1.4", false, true},
        {"1, 12.5, 12.5, 10, 5.2", false, true},
        {"1, 12.5, 12.5, 2.5, 0.5", true, true},
        {"1, 12.5, 12.5, 4, 0", true, false},
    };
    for (const Caso &c : casos) {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo) VALUES (7, 5, 'Otra', %1)")
                     .arg(QLatin1String(c.linea)));
        const QString h = MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0"));
        EXPECT_EQ(h.contains(kIvaNoAdmitido), c.ivaRechazado) << c.linea << "\n" << h.toStdString();
        EXPECT_EQ(h.contains(kRecargoNoAdmitido), c.recargoRechazado) << c.linea << "\n" << h.toStdString();
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 5"));
    }
}

// The work table's invoices are read with their customer's origin, key and tax code, and its
// notes with the function of the last invoice's series; each report reads them as they stand.
TEST_P(ValidacionMotores, LaTablaDeTrabajoSeLeeConSuClienteYSuSerie)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, TipoFuncionContable) VALUES ('B', 'Bienes'), ('S', 'Servicios')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo) VALUES (7, 1, 'B'), (7, 2, 'S')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Nombre, CIF) VALUES (7, 1, 'C', '')"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (1, 6, 'Facturas'), (5, 6, 'Facturas Simplificadas')"));
    const QString mezcla = QStringLiteral("No es posible entregar bienes y servicios en la misma factura.");
    const QString faltaCIF = QStringLiteral("Debe introducir el campo <font color=\"blue\">CIF</font>");
    struct Caso
    {
        const char *cliente; // customer 1's Origen, ClaveIdPaisResidencia and CIF; none when null
        int factura;
        bool mezcla, faltaCIF;
    };
    const Caso casos[] = {
        {"'Extracomunitario', '2', 'X|1'", 100001, true, false},
        {"'Extracomunitario', NULL, 'X1'", 100001, false, false}, // no key counts as "1"
        {"'Nacional', NULL, 'N|12'", 100001, true, true}, // the whole tax code, "|" and all
        {"'Nacional', NULL, NULL", 100001, false, true},
        {"'Intracomunitario', '2', 'FR1'", 500001, true, false}, // a simplified invoice's series
        {nullptr, 100001, false, false}, // no customer: nothing of it, and the note's own checks
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cliente ? c.cliente : "sin cliente");
        Ejecutar(QStringLiteral("DELETE FROM CLIENTE"));
        if (c.cliente)
            Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, ClaveIdPaisResidencia, CIF) VALUES (1, 'C', %1)")
                         .arg(QLatin1String(c.cliente)));
        modulo->Temporal->Connection()->Execute(QStringLiteral("DELETE FROM ") + modulo->Temporal->TableName());
        TModuloDatos::RefrescarTabla(modulo->Temporal);
        Lineas(c.factura, 7, 2);
        const QString h = Provisional();
        EXPECT_EQ(h.contains(mezcla), c.mezcla) << h.toStdString();
        EXPECT_EQ(h.contains(faltaCIF), c.faltaCIF) << h.toStdString();
        EXPECT_FALSE(h.contains(QStringLiteral("$Error$ - Error"))) << h.toStdString();
    }
    // Another workstation changes the customer and the series between two reports.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, ClaveIdPaisResidencia, CIF) VALUES (1, 'C', 'Nacional', '1', 'B1')"));
    modulo->Temporal->Connection()->Execute(QStringLiteral("DELETE FROM ") + modulo->Temporal->TableName());
    TModuloDatos::RefrescarTabla(modulo->Temporal);
    Lineas(500001, 7, 2);
    const QString antes = Provisional();
    EXPECT_FALSE(antes.contains(mezcla)) << antes.toStdString();
    EXPECT_FALSE(antes.contains(faltaCIF)) << antes.toStdString();
    OtroPuesto(QStringLiteral("UPDATE CLIENTE SET Origen = 'Intracomunitario', ClaveIdPaisResidencia = '2' WHERE Codigo = 1"));
    OtroPuesto(QStringLiteral("UPDATE SERIE SET Funcion = 'Facturas' WHERE Codigo = 5"));
    const QString despues = Provisional();
    EXPECT_TRUE(despues.contains(mezcla)) << despues.toStdString();
    EXPECT_TRUE(despues.contains(faltaCIF)) << despues.toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// An invoice's lines are counted over all its notes; the notes of the work table are checked in
// ascending order, a note without lines too, and an invoice's own row is no note.
TEST_P(ValidacionMotores, FacturasYAlbaranesDeLaTablaDeTrabajo)
{
    Empresa(QStringLiteral("Gipuzkoa"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen) VALUES (1, 'Cliente', 'Nacional')"));
    FilaTemporal(100001, 0, 0);
    Lineas(100001, 12, 500);
    Lineas(100001, 8, 476);
    Lineas(100002, 30, 975);
    FilaTemporal(100003, 9, 0); // a note's row without lines
    const QString informe = Provisional();
    EXPECT_EQ(informe.count(kExcesoLineas), 1) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QStringLiteral("100001</b></font>, Líneas: 976. "))) << informe.toStdString();
    const auto nota = [](int n) { return QStringLiteral("N.Albarán: </b><font color=\"red\"><b>%1</b>").arg(n); };
    EXPECT_FALSE(informe.contains(nota(0))) << informe.toStdString();
    // Each note's findings together, after those of the note before it.
    qsizetype anterior = -1;
    for (const int n : {8, 9, 12, 30}) {
        const qsizetype primera = informe.indexOf(nota(n));
        EXPECT_GT(primera, anterior) << n << "\n" << informe.toStdString();
        anterior = informe.lastIndexOf(nota(n));
    }
}

// Each kind of line the TicketBAI and VRX checks look for, alone on a note with a correct line:
// its message and no other.
TEST_P(ValidacionMotores, CadaLineaIncorrectaSuMensaje)
{
    Empresa(QStringLiteral("Gipuzkoa"));
    AlbaranNacional("(7, 1, 'Tornillos', 2.5, 12.5, 31.25, 21, 5.2)");
    const QString descripcion = QStringLiteral("Descripción</font> en blanco");
    const QString cantidad = QStringLiteral("Cantidad/Precio</font> en blanco");
    const QString cero = QStringLiteral("Importe cero y Cantidad y Precio distintos de cero");
    const QStringList mensajes{descripcion, cantidad, cero, kIvaNoAdmitido, kRecargoNoAdmitido};
    struct Caso
    {
        const char *linea; // Descripcion, Cantidad, Precio, Importe, PorcentajeIVA, PorcentajeRgo
        const QString *mensaje; // none when the line is correct
    };
    const Caso casos[] = {
        {"'  ', 1, 12.5, 12.5, 21, 0", &descripcion},
        {"'', 2.5, 12.5, 0, 21, 0", &descripcion},
        {"'', 0, 0, 0, 0, 0", nullptr}, // nothing to describe
        {"'Pieza', 0, 12.5, 12.5, 21, 0", &cantidad},
        {"'Pieza', 2.5, 0, -181.5, 21, 0", &cantidad},
        {"'Pieza', 2.5, 12.5, 0, 0, 0", &cero},
        {"'Pieza', 2.5, 12.5, 0, 21, 0", nullptr},
        {"'Pieza', 1, 12.5, 12.5, 7, 0", &kIvaNoAdmitido},
        {"'Pieza', 1, 12.5, 12.5, 21, 1.4", &kRecargoNoAdmitido},
        {"'Pieza', 1, 12.5, 12.5, 10, 1.4", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linea);
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo) VALUES (7, 2, %1)")
                     .arg(QLatin1String(c.linea)));
        const QString h = MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0"));
        for (const QString &m : mensajes) EXPECT_EQ(h.contains(m), c.mensaje && *c.mensaje == m) << m.toStdString() << "\n" << h.toStdString();
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 2"));
    }
    // A note without lines has none of them.
    EXPECT_EQ(MDFacturacion->ValidacionPreviaAlbaran(8, QStringLiteral("CodigoSerie=0")).count(QStringLiteral("Tiene líneas")), 0);
}

// The work table's notes get the same findings, in the same order, as each note checked on its
// own, whatever the first note's row holds or lacks (its invoice address, its customer, the
// row itself), and each report reads the notes as they stand.
TEST_P(ValidacionMotores, LosAlbaranesDelInformeComoCadaAlbaranSolo)
{
    Empresa(QStringLiteral("Gipuzkoa"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (1, 6, 'Facturas')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, CIF, CodigoPais) VALUES (1, 'C', 'Nacional', '12345678Z', 'ES'), "
                            "(3, 'F', 'Intracomunitario', 'FR123', 'FR')"));
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, CodigoPaisISO) VALUES ('ES', 'ES')"));
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo) VALUES ('FR')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Nombre, CIF, CodigoPostal, Direccion, CodigoPais) "
                            "VALUES (8, 1, ' C', '', '', 'Calle', 'ES')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA, PorcentajeRgo) "
                            "VALUES (7, 1, 'Tornillos', 12.5, 3.35, 41.88, 21, 5.2), (8, 1, '', 2.5, 12.5, 31.25, 7, 0)"));
    struct Caso
    {
        const char *albaran; // note 7's ALBARAN row from its CodigoCliente on; none when null
        const char *direccion; // its customer's invoice address in DIRCCION; none when null
    };
    const Caso casos[] = {
        {nullptr, nullptr},
        {"1, 'C', '12345678Z', '20001', 'Calle', 'ES', 'NO', NULL", nullptr},
        {"1, '', '', '', '', 'ES', 'SI', NULL", "1, '1', 'Factura', 'Dirección', 'B12345678', '20002', 'Paseo', 'ES'"},
        {"2, 'Sin cliente', 'X', '20001', 'Calle', NULL, 'NO', NULL", nullptr}, // a customer CLIENTE does not hold
        {"3, 'F', 'DE1', '', '', 'FR', 'SI', '12'", nullptr}, // EU customer, a country without ISO code
        {"1, NULL, NULL, NULL, NULL, NULL, NULL, NULL", "1, '1', 'Envío', 'Otra', 'X', '1', 'Calle', 'ES'"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.albaran ? c.albaran : "sin albarán");
        Ejecutar(QStringLiteral("DELETE FROM ALBARAN WHERE NumeroAlbaran = 7"));
        Ejecutar(QStringLiteral("DELETE FROM DIRCCION"));
        if (c.albaran)
            Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Nombre, CIF, CodigoPostal, Direccion, CodigoPais, "
                                    "EsFacturaTerceros, NumeroFacturaAuxiliar) VALUES (7, %1)")
                         .arg(QLatin1String(c.albaran)));
        if (c.direccion)
            Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, CIF, CodigoPostal, Direccion, CodigoPais) "
                                    "VALUES (%1)")
                         .arg(QLatin1String(c.direccion)));
        modulo->Temporal->Connection()->Execute(QStringLiteral("DELETE FROM ") + modulo->Temporal->TableName());
        TModuloDatos::RefrescarTabla(modulo->Temporal);
        Lineas(100001, 7, 1);
        Lineas(100001, 8, 1);
        const QString solos = validacionfacturas::ValidacionPreviaAlbaranDeSerie(7, QStringLiteral("Facturas"))
            + validacionfacturas::ValidacionPreviaAlbaranDeSerie(8, QStringLiteral("Facturas"));
        ASSERT_FALSE(solos.isEmpty());
        EXPECT_EQ(Provisional(), validacionfacturas::EnsamblarInforme(solos, validacionfacturas::TTituloInforme::Provisional));
    }
    // Another workstation empties note 7's name between two reports.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Nombre = 'C' WHERE NumeroAlbaran = 7"));
    const QString falta = QStringLiteral("N.Albarán: </b><font color=\"red\"><b>7</b></font>. Debe introducir <font color=\"blue\">Razón Social o Nombre");
    const QString antes = Provisional();
    EXPECT_FALSE(antes.contains(falta)) << antes.toStdString();
    OtroPuesto(QStringLiteral("UPDATE ALBARAN SET Nombre = '', RazonSocial = '' WHERE NumeroAlbaran = 7"));
    const QString despues = Provisional();
    EXPECT_TRUE(despues.contains(falta)) << despues.toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The checks of a provisional invoice's amounts: a base with an amount and no VAT (not the
// non-subject one), a total of 0, VAT or surcharge where the origin admits none; a NULL amount
// counts as 0, and an invoice without its row as all 0.
TEST_P(ValidacionMotores, ImportesDeUnaFacturaProvisional)
{
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (1, 6, 'Facturas')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, CIF) VALUES (1, 'C', 'Nacional', '12345678Z')"));
    const QString exencion = QStringLiteral("Causa de Exención");
    const QString totalCero = QStringLiteral("(o evitar que el Total de Factura sea cero)");
    const QString impuesto = QStringLiteral("no puede llevar IVA (ni Recargo de Equivalencia).");
    struct Caso
    {
        const char *factura; // Origen, BaseImponible1-3, ImporteIVA1-3, ImporteRgo1-3, TotalFactura, NBaseNoSujeta; no row when null
        bool exencion, totalCero, impuesto;
    };
    const Caso casos[] = {
        {"'Nacional', 12.5, NULL, NULL, 2.63, NULL, NULL, 0, 0, 0, 15.13, 0", false, false, false},
        {"'Nacional', 12.5, 41.88, NULL, 0, 8.79, NULL, 0, 0, 0, 63.17, 0", true, false, false},
        {"'Nacional', 12.5, NULL, NULL, 0, NULL, NULL, 0, 0, 0, 12.5, 1", false, false, false}, // the non-subject base
        {"'Nacional', 12.5, NULL, -181.5, 2.63, NULL, NULL, NULL, NULL, NULL, -166.37, 0", true, false, false},
        {"'Nacional', 12.5, NULL, NULL, 0, NULL, NULL, 0, 0, 0, 12.5, 2", true, false, false},
        {"'Nacional', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL", false, true, false},
        {"'Nacional', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0", false, true, false},
        {"'Nacional', -181.5, NULL, NULL, -38.12, NULL, NULL, 0, 0, 0, -219.62, 0", false, false, false},
        {"'Extracomunitario', 12.5, NULL, NULL, 0, NULL, NULL, 0, 0.5, 0, 13, 0", false, false, true},
        {"'Extracomunitario', 12.5, NULL, NULL, 0, NULL, NULL, NULL, NULL, NULL, 12.5, 0", false, false, false},
        {"'Inversion SP', 12.5, NULL, NULL, 0, 0, 2.5, 0, 0, 0, 15, 0", false, false, true},
        {"'Intracomunitario SP', 12.5, NULL, NULL, 0, NULL, NULL, 0, 0, 0.5, 13, 0", false, false, true},
        {nullptr, false, true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.factura ? c.factura : "sin factura");
        Ejecutar(QStringLiteral("DELETE FROM FACTURA2"));
        if (c.factura)
            Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, Fecha, CodigoCliente, Nombre, CIF, Origen, BaseImponible1, BaseImponible2, "
                                    "BaseImponible3, ImporteIVA1, ImporteIVA2, ImporteIVA3, ImporteRgo1, ImporteRgo2, ImporteRgo3, TotalFactura, "
                                    "NBaseNoSujeta) VALUES (100001, '2025-03-15', 1, 'C', '12345678Z', %1)")
                         .arg(QLatin1String(c.factura)));
        const QString h = MDFacturacion->ValidacionPreviaFacturaProvisional(100001, QString());
        EXPECT_EQ(h.contains(exencion), c.exencion) << h.toStdString();
        EXPECT_EQ(h.contains(totalCero), c.totalCero) << h.toStdString();
        EXPECT_EQ(h.contains(impuesto), c.impuesto) << h.toStdString();
        EXPECT_FALSE(h.contains(QStringLiteral("$Error$ - Error"))) << h.toStdString();
    }
}

// The date of a provisional invoice's last operation: the end of its FACTURA2 period when that
// is one calendar month, else the latest date of the notes of its lines, else none to compare;
// the same whether the invoice is read from FACTURA2 or from the run's work table, and read as
// the notes stand at each check.
TEST_P(ValidacionMotores, FechaDeUltimaOperacionDelPeriodoOLosAlbaranes)
{
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (1, 6, 'Facturas')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, CIF) VALUES (1, 'C', 'Nacional', '12345678Z')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (51, '2025-03-10', 1), (52, '2025-03-20', 1), "
                            "(53, '2025-03-12', 1)"));
    // Note 53's line is on another provisional invoice.
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFacturaProvisional) VALUES (53, 1, 100002)"));
    FacturaPreparada(100001, {{QStringLiteral("Fecha"), Variant::fromDateTime(EncodeDate(2025, 3, 15))},
                              {QStringLiteral("CodigoCliente"), Variant(1)}, {QStringLiteral("Origen"), Variant(QStringLiteral("Nacional"))},
                              {QStringLiteral("TotalFactura"), Variant(12.5)}, {QStringLiteral("Nombre"), Variant(QStringLiteral("C"))}});
    const QString posterior = QStringLiteral("no puede ser posterior a la Fecha de Factura.");
    struct Caso
    {
        const char *periodo; // FechaInicioPeriodo, FechaFinalPeriodo of the FACTURA2 row
        const char *lineas; // the notes' lines on the invoice: (NumeroAlbaran, Linea) …; none when null
        bool posterior;
    };
    const Caso casos[] = {
        {"NULL, NULL", nullptr, false},
        {"NULL, NULL", "(51, 1), (51, 2)", false},
        {"NULL, NULL", "(51, 1), (52, 1), (52, 2)", true}, // the latest note
        {"'2025-03-01', '2025-03-31'", "(51, 1)", true}, // one calendar month: its end
        {"'2025-03-02', '2025-04-01'", "(51, 1)", false}, // a month from another day: the notes
        {"'2025-03-01', '2025-03-30'", "(51, 1)", false},
        {"'2025-02-01', '2025-02-28'", "(52, 1)", false}, // the month's end before the notes
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.periodo) + " / " + (c.lineas ? c.lineas : "sin líneas"));
        Ejecutar(QStringLiteral("DELETE FROM FACTURA2"));
        Ejecutar(QStringLiteral("DELETE FROM LALBARAN WHERE NumeroAlbaran <> 53"));
        Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, Fecha, CodigoCliente, Nombre, Origen, CIF, TotalFactura, "
                                "FechaInicioPeriodo, FechaFinalPeriodo) VALUES (100001, '2025-03-15', 1, 'C', 'Nacional', '12345678Z', 12.5, %1)")
                     .arg(QLatin1String(c.periodo)));
        if (c.lineas)
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea) VALUES ") + QLatin1String(c.lineas));
        Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFacturaProvisional = 100001 WHERE NumeroAlbaran <> 53"));
        const QString directa = MDFacturacion->ValidacionPreviaFacturaProvisional(100001, QString());
        EXPECT_EQ(directa.contains(posterior), c.posterior) << directa.toStdString();
        const QString trabajo =
            MDFacturacion->ValidacionPreviaFacturaProvisional(100001, QStringLiteral(",TablaTemporal=") + modulo->TMPFactura->TableName());
        EXPECT_EQ(trabajo.contains(posterior), c.posterior) << trabajo.toStdString();
        EXPECT_FALSE(trabajo.contains(QStringLiteral("$Error$ - Error"))) << trabajo.toStdString();
    }
    // Another workstation moves note 52 before the invoice's date between two checks.
    Ejecutar(QStringLiteral("UPDATE FACTURA2 SET FechaInicioPeriodo = NULL, FechaFinalPeriodo = NULL"));
    const QString antes =
        MDFacturacion->ValidacionPreviaFacturaProvisional(100001, QStringLiteral(",TablaTemporal=") + modulo->TMPFactura->TableName());
    EXPECT_TRUE(antes.contains(posterior)) << antes.toStdString();
    OtroPuesto(QStringLiteral("UPDATE ALBARAN SET Fecha = '2025-03-14' WHERE NumeroAlbaran = 52"));
    const QString despues =
        MDFacturacion->ValidacionPreviaFacturaProvisional(100001, QStringLiteral(",TablaTemporal=") + modulo->TMPFactura->TableName());
    EXPECT_FALSE(despues.contains(posterior)) << despues.toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

KRM_ON_EVERY_ENGINE(ValidacionMotores);

TEST_F(Validacion, InformeRealDevuelveElGeneralYLaValidacionDelServicio)
{
    Empresa(QStringLiteral("Gipuzkoa"), QString());
    const QString general = MDFacturacion->ValidacionPreviaFacturacionGeneral(QString());
    ASSERT_FALSE(general.isEmpty());
    EXPECT_EQ(MDFacturacion->ValidacionPreviaFacturacionReal(QStringLiteral("FacturasProvisionales=1,2")), general);
    // The reporting service validates each invoice; its error reply is an error finding.
    Empresa(QStringLiteral("VRX"));
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertifSII = 'AB', TipoUbicacionCertificado = 'Usuario'"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    ASSERT_EQ(MDFacturacion->ValidacionPreviaFacturacionGeneral(QString()), QString());
    const QString real = MDFacturacion->ValidacionPreviaFacturacionReal(QStringLiteral("FacturasProvisionales=1"));
    // Without the service's address the validation is refused.
    EXPECT_TRUE(real.contains(QStringLiteral("$Error$ - Error: Se debe completar el parámetro URL."))) << real.toStdString();
}

TEST_F(Validacion, FacturaProvisionalDeSerieSinFechaDeOperacion)
{
    // A series of the special regime 15 does not compare the operation date.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (9, 6, 'Facturas Clave R.Especial 15')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, ClaveIdPaisResidencia, CodigoPais) VALUES (1, 'C', 'Extracomunitario', '2', 'US')"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, CodigoCliente, Nombre, Origen, CodigoPais, CIF, TotalFactura, BaseImponible1, "
                            "ImporteIVA1, ImporteRgo2, NBaseNoSujeta) "
                            "VALUES (900001, 1, 'C', 'Extracomunitario', 'US', 'X', 0, 100, 21, 0, 0)"));
    const QString h = MDFacturacion->ValidacionPreviaFacturaProvisional(900001, QString());
    for (const char *t : {"N.Factura Provisional: </b>", "Código de País ISO", "(o evitar que el Total de Factura sea cero)",
                          "no puede llevar IVA"})
        EXPECT_TRUE(h.contains(QString::fromUtf8(t))) << t << "\n" << h.toStdString();
    EXPECT_FALSE(h.contains(QStringLiteral("Fecha de Operación")));
    // The real report gathers them under the provisional title, the errors in black.
    const QString real = MDFacturacion->ValidacionPreviaFacturacionReal(QStringLiteral("FacturasProvisionales=900001"));
    EXPECT_TRUE(real.contains(QStringLiteral("INFORME DE VALIDACIÓN PREVIA DE FACTURACIÓN PROVISIONAL"))) << real.toStdString();
    EXPECT_TRUE(real.contains(QStringLiteral("<font color=\"black\">$Error$ - <b>N.Factura Provisional: </b>"))) << real.toStdString();
    EXPECT_EQ(MDFacturacion->ValidacionPreviaFacturacionReal(QStringLiteral("FacturasProvisionales=")), QString());
    // The run's prepared invoice is read from its work table in the general database.
    FacturaPreparada(900002, {{QStringLiteral("CodigoCliente"), Variant(1)}, {QStringLiteral("Origen"), Variant(QStringLiteral("Extracomunitario"))},
                              {QStringLiteral("TotalFactura"), Variant(0.0)}, {QStringLiteral("Nombre"), Variant(QStringLiteral("Cliente"))}});
    const QString t = MDFacturacion->ValidacionPreviaFacturaProvisional(900002, QStringLiteral(",TablaTemporal=") + modulo->TMPFactura->TableName());
    EXPECT_TRUE(t.contains(QStringLiteral("N.Factura Provisional: </b><font color=\"red\"><b>900002"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("(o evitar que el Total de Factura sea cero)"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Razón Social, Nombre o ambos"))) << t.toStdString();
    // Other series compare it with the date of the last operation, the latest of its notes.
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (1, 6, 'Facturas')"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, Fecha, CodigoCliente, Nombre, Origen, CodigoPais, CIF, TotalFactura) "
                            "VALUES (100001, '2025-03-01', 1, 'C', 'Extracomunitario', 'US', 'X', 0)"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente) VALUES (51, '2025-02-20', 1), (52, '2025-03-05', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFacturaProvisional) VALUES (51, 1, 100001)"));
    const QString antes = MDFacturacion->ValidacionPreviaFacturaProvisional(100001, QString());
    EXPECT_FALSE(antes.contains(QStringLiteral("Fecha de Operación"))) << antes.toStdString();
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroFacturaProvisional) VALUES (52, 1, 100001)"));
    const QString despues = MDFacturacion->ValidacionPreviaFacturaProvisional(100001, QString());
    EXPECT_TRUE(despues.contains(QStringLiteral("no puede ser posterior a la Fecha de Factura."))) << despues.toStdString();
}

// The checks take the function of the series the invoice's number lies in: a note of a
// simplified invoice is not asked for its tax code, one of an ordinary invoice is; an invoice
// that corrects a simplified one must be of type R5. A number of no series has no function.
TEST_F(Validacion, LaSerieDelNumeroDecideLasComprobaciones)
{
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (1, 6, 'Facturas'), "
                            "(2, 6, 'Facturas Rectificativas'), (5, 6, 'Facturas Simplificadas')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, ClaveIdPaisResidencia) VALUES (1, 'C', 'Nacional', '1')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Nombre, CIF) VALUES (8, 1, 'C', '')"));
    const QString falta = QStringLiteral("Debe introducir el campo <font color=\"blue\">CIF</font>");
    for (const auto &[factura, pideCIF] : {std::pair{500001, false}, std::pair{100001, true}, std::pair{700001, true}}) {
        modulo->Temporal->Connection()->Execute(QStringLiteral("DELETE FROM ") + modulo->Temporal->TableName());
        TModuloDatos::RefrescarTabla(modulo->Temporal);
        Lineas(factura, 8, 1);
        const QString h = Provisional();
        EXPECT_EQ(h.contains(falta), pideCIF) << factura << "\n" << h.toStdString();
    }
    const QString r5 = QStringLiteral("es incorrecto, tiene que ser R5.");
    for (const auto &[rectificada, clave, pideR5] :
         {std::tuple{"500001", "R1", true}, std::tuple{"500001", "R5", false}, std::tuple{"100001", "R1", false}}) {
        Ejecutar(QStringLiteral("DELETE FROM FACTURA2"));
        Ejecutar(QStringLiteral("INSERT INTO FACTURA2 (NumeroFactura, CodigoCliente, Nombre, Origen, CIF, TotalFactura, "
                                "NumeroFacturaRectificada, ClaveTipoFactura) VALUES (200001, 1, 'C', 'Nacional', '12345678Z', 12.5, %1, %2)")
                     .arg(Entrecomillar(QString::fromLatin1(rectificada)), Entrecomillar(QString::fromLatin1(clave))));
        const QString h = MDFacturacion->ValidacionPreviaFacturaProvisional(200001, QString());
        EXPECT_EQ(h.contains(r5), pideR5) << rectificada << ' ' << clave << "\n" << h.toStdString();
    }
}

TEST_F(Validacion, SeriesDeTercerosYRectificativas)
{
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, CIF) VALUES (1, 'C', 'Nacional', '12345678Z')"));
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Nombre, CIF, EsFacturaTerceros, NumeroFacturaAuxiliar, "
                            "NumeroFacturaRectificada) VALUES (7, 1, 'C', '12345678Z', 'SI', 'A-1', '100001')"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (3, 6, 'Facturas de Terceros')"));
    const QString h = MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0"));
    EXPECT_FALSE(h.contains(QStringLiteral("Facturas de Terceros."))) << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("$Error$ - Debe existir al menos una serie con la Función de Facturas Rectificativas.")));
}

TEST_F(Validacion, CIFDelAlbaranSegunSerieYModoDeValidacion)
{
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (5, 6, 'Facturas Simplificadas')"));
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Origen, ClaveIdPaisResidencia) VALUES (1, 'C', 'Nacional', '1'), "
                            "(2, 'I', 'Intracomunitario', '2')"));
    // A check letter that does not match: 12345678 takes Z.
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoCliente, Nombre, CIF) VALUES (7, 1, 'C', '12345678A'), "
                            "(8, 1, 'C', ''), (9, 2, 'I', '')"));
    const QString letra = QStringLiteral("El valor del campo <font color=\"blue\">CIF (12345678A)</font> es incorrecto.");
    const QString falta = QStringLiteral("Debe introducir el campo <font color=\"blue\">CIF</font>");
    const QString nacionales = QStringLiteral("Las facturas simplificadas solo pueden ser nacionales.");
    EXPECT_TRUE(MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0")).contains(QStringLiteral("$Error$ - ")));
    EXPECT_TRUE(MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0")).contains(letra));
    EXPECT_TRUE(MDFacturacion->ValidacionPreviaAlbaran(8, QStringLiteral("CodigoSerie=0")).contains(falta));
    // A simplified invoice neither asks for the tax code nor validates it, and is national only.
    for (int nota : {7, 8}) {
        const QString h = MDFacturacion->ValidacionPreviaAlbaran(nota, QStringLiteral("CodigoSerie=5"));
        EXPECT_FALSE(h.contains(QStringLiteral("CIF"))) << nota << h.toStdString();
    }
    EXPECT_TRUE(MDFacturacion->ValidacionPreviaAlbaran(9, QStringLiteral("CodigoSerie=5")).contains(nacionales));
    EXPECT_FALSE(MDFacturacion->ValidacionPreviaAlbaran(8, QStringLiteral("CodigoSerie=5")).contains(nacionales));
    // Unblocked, the wrong check letter is only a warning.
    ParametrosFacturacion(QStringLiteral("ModoValidacionFacturas=DesbloquearValidacion(CIF)"));
    const QString h = MDFacturacion->ValidacionPreviaAlbaran(7, QStringLiteral("CodigoSerie=0"));
    EXPECT_EQ(h, QStringLiteral("$Warning$ - <b>N.Albarán: </b><font color=\"red\"><b>7</b></font>. ") + letra + QStringLiteral("\r\n"));
}

// The signing certificate of a TicketBAI company, found in the user's certificate folder: one
// that expires within a month is the check's warning, one valid for a year says nothing.
TEST_F(Validacion, CertificadoTicketBAIProximoACaducarEsUnAviso)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const CertificadoPrueba proximo = CrearCertificadoPrueba(dir.path(), QStringLiteral("Proximo"), QStringLiteral("prueba"), 0, 20);
    const CertificadoPrueba anual = CrearCertificadoPrueba(dir.path(), QStringLiteral("Anual"), QStringLiteral("prueba"), 0, 365);
    AlmacenCertificadosUsuario() = [&dir] { return TAlmacenCertificados{dir.path(), QStringLiteral("prueba")}; };
    Empresa(QStringLiteral("Gipuzkoa"));
    const QString aviso = QStringLiteral("Revise su certificado. La fecha de caducidad está próxima a su expiración.");
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertificado = %1").arg(Entrecomillar(proximo.huellaSha1.toLower())));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    const QString informe = Provisional();
    EXPECT_TRUE(informe.contains(QStringLiteral("$Warning$")) && informe.contains(aviso)) << informe.toStdString();
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertificado = %1").arg(Entrecomillar(anual.huellaSha1)));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    EXPECT_FALSE(Provisional().contains(aviso));
    AlmacenCertificadosUsuario() = nullptr;
}
