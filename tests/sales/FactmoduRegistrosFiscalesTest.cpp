// Invoices written under the fiscal services' rules: the number and the date of a reported
// series, the described number of the others, key collisions, the VRX validation and the
// chain of previous invoices.
#include "FacturasVentaPrueba.h"

#include "fiscal/MDTicketBAI.h"
#include "fiscal/MDVRX.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/Field.h"

namespace {

enum class Servicio { TicketBAI, VRX };

class RegistrosFiscales : public FacturasVenta
{
protected:
    void SetUp() override
    {
        FacturasVenta::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SerieFacturas(12, 6, QStringLiteral("Facturas"));
        SerieFacturas(14, 6, QStringLiteral("Facturas Art.17 TBAI"));
        SerieFacturas(15, 6, QStringLiteral("Facturas Proforma"));
        SerieFacturas(16, 6, QStringLiteral("Facturas sin Encadenamiento"));
        MDVRX = &vrx;
    }
    void TearDown() override
    {
        MDVRX = nullptr;
        MDFacturacion->Factura->BeforePost = nullptr;
        FacturasVenta::TearDown();
    }

    // A description dated 10/03/2025 at 08:15 with the given number and extra lines.
    static QString Datos(const QString &numero, const QString &extra = QString())
    {
        QString datos = QStringLiteral("Fecha=2025-03-10 00:00:00\r\nHora=1899-12-30 08:15:00\r\nCodigoCliente=1\r\n"
                                       "TotalFactura=121\r\nOrigen=Nacional\r\nNoEsUnCampo=x\r\n")
                      + extra;
        if (!numero.isNull()) datos += QStringLiteral("NumeroFactura=") + numero + QStringLiteral("\r\n");
        return datos;
    }

    QString Generar(Servicio servicio, int serie, const QString &datos, const QString &modalidad = QString())
    {
        return servicio == Servicio::TicketBAI ? MDFacturacion->GenerarFacturaTicketBAI(serie, datos)
                                               : MDFacturacion->GenerarFacturaVRX(serie, datos, modalidad);
    }

    // An invoice of the chain: number, date, time and signature.
    void Escrita(int numero, const char *fecha, const char *hora, const char *firma)
    {
        Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, Hora, FirmaFactura, CodigoCliente) VALUES (%1, '%2', '%3', '%4', 1)")
                     .arg(numero)
                     .arg(QString::fromUtf8(fecha), QString::fromUtf8(hora), QString::fromUtf8(firma)));
    }

    QString Anterior(int numero)
    {
        return Valor(QStringLiteral("SELECT ISNULL(NumeroFacturaAnterior, 0) FROM FACTURA WHERE NumeroFactura = %1").arg(numero));
    }

    QString FechaEscrita(int numero) { return Valor(QStringLiteral("SELECT CONVERT(VARCHAR(10), Fecha, 103) FROM FACTURA WHERE NumeroFactura = %1").arg(numero)); }
    QString HoraEscrita(int numero) { return Valor(QStringLiteral("SELECT CONVERT(VARCHAR(5), Hora, 108) FROM FACTURA WHERE NumeroFactura = %1").arg(numero)); }

    VRXDePrueba vrx;
};

} // namespace

TEST_F(RegistrosFiscales, NumeroYFechaSegunLaSerie)
{
    const QString hoy = ModuloDatos->GetServerDateTime(QStringLiteral("Date")).trimmed();
    struct Caso {
        Servicio servicio;
        int serie;
        const char *extra;
        int numero;
        bool fechaDelServidor;
    };
    const Caso casos[] = {
        // A reported series ignores the described number and takes the server's date and time.
        {Servicio::TicketBAI, 12, "", 120001, true},
        {Servicio::VRX, 12, "", 120001, true},
        // A third party's invoice keeps its date; so does "Facturas Art.17 TBAI" under TicketBAI only.
        {Servicio::TicketBAI, 12, "EsFacturaTerceros=SI\r\n", 120001, false},
        {Servicio::VRX, 12, "EsFacturaTerceros=SI\r\n", 120001, false},
        {Servicio::TicketBAI, 14, "", 140001, false},
        {Servicio::VRX, 14, "", 140001, true},
        // Outside the chain: the described number and date.
        {Servicio::TicketBAI, 15, "", 150009, false},
        {Servicio::VRX, 16, "", 150009, false},
    };
    for (const Caso &c : casos) {
        const std::string caso = std::to_string(int(c.servicio)) + " " + std::to_string(c.serie) + " " + c.extra;
        Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
        const QString resultado = Generar(c.servicio, c.serie, Datos(QStringLiteral("150009"), QString::fromUtf8(c.extra)));
        EXPECT_EQ(resultado, QString::number(c.numero)) << caso << " " << resultado.toStdString();
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1) << caso;
        EXPECT_EQ(Valor(QStringLiteral("SELECT TotalFactura FROM FACTURA")).toDouble(), 121) << caso;
        if (c.fechaDelServidor) {
            EXPECT_EQ(FechaEscrita(c.numero), hoy) << caso;
        } else {
            EXPECT_EQ(FechaEscrita(c.numero), QStringLiteral("10/03/2025")) << caso;
            EXPECT_EQ(HoraEscrita(c.numero), QStringLiteral("08:15")) << caso;
        }
    }
    // VRX had every invoice it wrote validated.
    EXPECT_EQ(vrx.llamadas.size(), 4);
    EXPECT_TRUE(vrx.llamadas.first().startsWith(QStringLiteral("120001 Validar"))) << vrx.llamadas.first().toStdString();
}

TEST_F(RegistrosFiscales, SinNumeroNadaSeEscribe)
{
    for (Servicio servicio : {Servicio::TicketBAI, Servicio::VRX}) {
        for (const QString &numero : {QString(), QStringLiteral("abc"), QStringLiteral("")}) {
            EXPECT_EQ(Generar(servicio, 15, Datos(numero)),
                      QStringLiteral("Error: No se ha podido determinar un número de factura para la serie 15."));
        }
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_TRUE(vrx.llamadas.isEmpty());
}

TEST_F(RegistrosFiscales, ClaveTomadaPorOtroPuesto)
{
    // Another workstation takes the chosen number just before this one posts it: the reported
    // series takes the next one.
    int colisiones = 1;
    MDFacturacion->Factura->BeforePost = [&](TDataSet *ds) {
        if (colisiones == 0) return;
        --colisiones;
        const int numero = ds->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger();
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, CodigoCliente) VALUES (%1, 7)").arg(numero),
                                           QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    };
    EXPECT_EQ(MDFacturacion->GenerarFacturaTicketBAI(12, Datos(QString())), QStringLiteral("120002"));

    // A described number that is taken stays taken: the attempts are bounded and the other
    // workstation's invoice is left as it is.
    colisiones = 0;
    const QString resultado = MDFacturacion->GenerarFacturaTicketBAI(15, Datos(QStringLiteral("120001")));
    EXPECT_TRUE(resultado.startsWith(QStringLiteral("Error: ")) && resultado.toUpper().contains(QStringLiteral("PRIMARY KEY")))
        << resultado.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente FROM FACTURA WHERE NumeroFactura = 120001")), QStringLiteral("7"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 2);
}

TEST_F(RegistrosFiscales, ValidacionVRX)
{
    // A refused validation removes the invoice and is the answer.
    vrx.respuesta = QStringLiteral("<p>Error: NIF no identificado</p>");
    EXPECT_EQ(MDFacturacion->GenerarFacturaVRX(12, Datos(QString()), QString()), vrx.respuesta);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);

    // The mode given, else the provisional invoicing's.
    vrx.respuesta.clear();
    vrx.llamadas.clear();
    EXPECT_EQ(MDFacturacion->GenerarFacturaVRX(12, Datos(QString()), QStringLiteral("Otra")), QStringLiteral("120001"));
    Parametros(QStringLiteral("ModalidadFacturacion"), QStringLiteral("Provisional,Async"));
    EXPECT_EQ(MDFacturacion->GenerarFacturaVRX(12, Datos(QString()), QString()), QStringLiteral("120002"));
    EXPECT_EQ(vrx.llamadas, (QStringList{QStringLiteral("120001 Validar Otra"), QStringLiteral("120002 Validar FacturacionProvisional")}));

    // The service without its address refuses the validation: nothing stays written.
    MDVRX = nullptr;
    const QString resultado = MDFacturacion->GenerarFacturaVRX(12, Datos(QString()), QString());
    EXPECT_EQ(resultado, QStringLiteral("Error: Se debe completar el parámetro URL.")) << resultado.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 2);
}

TEST_F(RegistrosFiscales, EncadenamientoTicketBAIYVRX)
{
    Escrita(120001, "2025-03-01", "1899-12-30 10:00:00", "firma");
    Escrita(120002, "2025-03-05", "1899-12-30 10:00:00", "");
    // Without the service on, nothing is chained.
    EXPECT_EQ(MDFacturacion->GenerarFacturaTicketBAI(12, Datos(QString())), QStringLiteral("120003"));
    EXPECT_EQ(Anterior(120003), QStringLiteral("0"));
    Ejecutar(QStringLiteral("DELETE FROM FACTURA WHERE NumeroFactura = 120003"));

    // TicketBAI: only a signed invoice can precede.
    OrganismoTributario(QStringLiteral("Gipuzkoa"));
    EXPECT_EQ(MDFacturacion->GenerarFacturaTicketBAI(12, Datos(QString())), QStringLiteral("120003"));
    EXPECT_EQ(Anterior(120003), QStringLiteral("120001"));
    // A pro forma invoice is written and has no previous invoice.
    EXPECT_EQ(MDFacturacion->GenerarFacturaTicketBAI(15, Datos(QStringLiteral("150001"))), QStringLiteral("150001"));
    EXPECT_EQ(Anterior(150001), QStringLiteral("0"));

    // VRX: the unsigned one counts as well.
    Ejecutar(QStringLiteral("DELETE FROM FACTURA WHERE NumeroFactura IN (120003, 150001)"));
    OrganismoTributario(QStringLiteral("AEAT VRX"));
    ASSERT_EQ(ModuloDatos->ValorParamGenerales(QStringLiteral("TieneVRX")), QStringLiteral("SI"));
    EXPECT_EQ(MDFacturacion->GenerarFacturaVRX(12, Datos(QString()), QString()), QStringLiteral("120003"));
    EXPECT_EQ(Anterior(120003), QStringLiteral("120002"));
}

TEST_F(RegistrosFiscales, EncadenamientoDeUnGrupoDeEmpresas)
{
    // The companies of one behaviour share the chain: their invoices are read through each
    // company's database name.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Comportamiento = 'Grupo''A' WHERE Codigo = %1").arg(CodigoEmpresaActual));
    Escrita(120001, "2025-03-01", "1899-12-30 10:00:00", "firma");
    Escrita(120002, "2020-03-05", "1899-12-30 10:00:00", "firma");
    OrganismoTributario(QStringLiteral("Araba"));
    EXPECT_EQ(MDFacturacion->GenerarFacturaTicketBAI(12, Datos(QString())), QStringLiteral("120003"));
    EXPECT_EQ(Anterior(120003), QStringLiteral("120001"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST(EsCIFValido, LongitudYCaracteres)
{
    const struct {
        const char *cif;
        bool valido;
    } casos[] = {
        {"B1234567", false}, {"B12345678", true}, {"ESB1234567", true}, {"B1234 5678", false}, {"B.12345678", false},
        {"B-12345678", false}, {"B/12345678", false}, {"", false},
    };
    for (const auto &c : casos) EXPECT_EQ(TMDFacturacion::EsCIFValido(QString::fromUtf8(c.cif)), c.valido) << c.cif;
}
