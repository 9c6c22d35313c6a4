// The customer's credit risk: the switch, the figure and its documents (pending order lines,
// delivered lines not invoiced, open receivables), the date from which documents count, the
// over-limit test and the unpaid-receivables test; on the embedded engine and on a PostgreSQL
// site (under scripts/pg_cluster; without a cluster those runs skip themselves).
#include "VentasPrueba.h"

#include "tests/platform/server/TestSites.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/rtl/IniFile.h"

#include <QStringList>

namespace {

class Riesgos : public Ventas, public ::testing::WithParamInterface<Engine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Postgres) {
            if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
            sitio = PlantillasDatos::SitioDelCaso();
        }
        iniciado = true;
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The company is really on the site: a PostgreSQL server has no data folder.
        ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
        CrearTablas({QStringLiteral("COBRO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        decimalesBase = DecimalesMonedaBase;
        DecimalesMonedaBase = 2;
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio, Decimales) VALUES (1, 'Euro', 1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CuentaContable, LimiteRiesgo) VALUES (5, 'O''Brien', '43000005', 0)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CuentaContable, LimiteRiesgo) VALUES (6, 'Otro', '43000006', 0)"));
        dialogos.clear();
    }

    void TearDown() override
    {
        if (!iniciado) return;
        DecimalesMonedaBase = decimalesBase;
        Ventas::TearDown();
    }

    // On PostgreSQL the start's INI file names the site on the cluster instead of the data
    // folder.
    void PrepararConfiguracion(const QString &archivoINI) override
    {
        if (sitio) ConfigurarSitioPostgreSQL(archivoINI, sitio->database());
    }
    QString SitioDatos() const override { return sitio ? sitio->database() : QString(); }

    int decimalesBase = 0;
    std::unique_ptr<TestSite> sitio;
    bool iniciado = false;

    void Control(const QString &control, const QString &desde = QString(), double limitePorDefecto = 0)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, ControlRiesgosCliente, RiesgosDesdeFecha, LimiteRiesgoPorDefecto) "
                                "VALUES (1, '%1', %2, %3)")
                     .arg(control, desde.isEmpty() ? QStringLiteral("NULL") : u'\'' + desde + u'\'')
                     .arg(limitePorDefecto));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // A pending order of one line of 10 units at 10.00 with 21 % VAT.
    void Pedido(int registro, const QString &fecha, int cliente = 5)
    {
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, Fecha, CodigoCliente, Estado, CodigoMoneda, Cambio) "
                                "VALUES (%1, '%2', %3, 'Pendiente', 1, 1)")
                     .arg(registro)
                     .arg(fecha)
                     .arg(cliente));
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo, Estado, CodigoCliente) VALUES (%1, 1, 'A', 10, 10, 100, 21, 0, 'Pendiente', %2)")
                     .arg(registro)
                     .arg(cliente));
    }

    // A delivery note of one line of 100.00 with 21 % VAT.
    void Albaran(int numero, const QString &fecha, double dtoComercial = 0, const QString &entrada = QString(), int factura = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio, DtoComercial, "
                                "CodigoAlmacenEntrada) VALUES (%1, '%2', 5, 1, 1, %3, '%4')")
                     .arg(numero)
                     .arg(fecha)
                     .arg(dtoComercial)
                     .arg(entrada));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, PorcentajeIVA, "
                                "PorcentajeRgo, NumeroFactura) VALUES (%1, 1, 'A', 1, 100, 100, 21, 0, %2)")
                     .arg(numero)
                     .arg(factura));
    }

    void Cobro(int efecto, double importe, const QString &vencimiento, const QString &situacion, const QString &referencia = QString(),
               const QString &cuenta = QStringLiteral("43000005"))
    {
        Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, FechaVencimiento, FechaFactura, CodigoCuenta, "
                                "Situacion, Importe, Cambio, Referencia) VALUES (2025, %1, 1, '%2', '%2', '%3', '%4', %5, 1, '%6')")
                     .arg(efecto)
                     .arg(vencimiento, cuenta, situacion)
                     .arg(importe)
                     .arg(referencia));
    }

    // The types and numbers of the documents list, in its order.
    static QStringList Documentos(const QString &lista)
    {
        QStringList out;
        for (const QString &l : lista.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) out << l.section(u';', 0, 1);
        return out;
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Motores, Riesgos, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

// Every kind of document: what counts and what does not, by the switch and the start date.
TEST_P(Riesgos, PedidosAlbaranesYCobrosSegunElControlYLaFecha)
{
    Pedido(1, QStringLiteral("2024-12-31"));
    Pedido(2, QStringLiteral("2025-01-02"), 6);                               // another customer's
    Albaran(10, QStringLiteral("2025-01-01"));                                // 121.00
    Albaran(11, QStringLiteral("2025-01-03"), 0, QString(), 7);               // invoiced
    Albaran(12, QStringLiteral("2025-01-03"), 0, QStringLiteral("B"));        // a transfer
    Cobro(100, 50, QStringLiteral("2025-02-01"), QStringLiteral("Pendiente"));
    Cobro(101, 30, QStringLiteral("2024-12-31"), QStringLiteral("Impagado"));
    Cobro(102, 70, QStringLiteral("2025-02-01"), QStringLiteral("Fuera Riesgo"));
    Cobro(103, 80, QStringLiteral("2025-02-01"), QStringLiteral("Impagado Inactivo"));
    Cobro(104, 90, QStringLiteral("2025-02-01"), QStringLiteral("Pendiente"), QStringLiteral("2025/900"));
    Cobro(105, 60, QStringLiteral("2025-02-01"), QStringLiteral("Pendiente"), QString(), QStringLiteral("43000006"));

    struct Caso
    {
        const char *control, *desde;
        double riesgo;
        QStringList documentos;
    };
    const Caso casos[] = {
        {"SI", "", 322.0, {"Pedido;1/1", "Albaran;10/1", "Cobro;2025/100/1", "Cobro;2025/101/1"}},
        {"P1", "", 201.0, {"Albaran;10/1", "Cobro;2025/100/1", "Cobro;2025/101/1"}},
        // From 1 January 2025: the order of 31 December and the receivable due that day go.
        {"SI", "2025-01-01", 171.0, {"Albaran;10/1", "Cobro;2025/100/1"}},
        {"NO", "", 0.0, {}},
        {"", "", 0.0, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.control) + " " + c.desde);
        Control(QString::fromLatin1(c.control), QString::fromLatin1(c.desde));
        QString lista = QStringLiteral("basura");
        EXPECT_NEAR(MDFacturacion->RiesgoEnCurso(5, lista), c.riesgo, 1e-9);
        EXPECT_EQ(Documentos(lista), c.documentos);
        EXPECT_NEAR(MDFacturacion->RiesgoEnCurso(5), c.riesgo, 1e-9);
        const bool activo = c.riesgo != 0;
        EXPECT_EQ(MDFacturacion->ControlDeRiesgosActivado(), activo);
        // Limit 0 and default 0: over as soon as there is any risk; the unpaid bill counts
        // whatever the date.
        EXPECT_EQ(MDFacturacion->EstaEnRiesgo(5), activo);
        EXPECT_EQ(MDFacturacion->TieneEfectosImpagados(5), activo);
        EXPECT_FALSE(MDFacturacion->TieneEfectosImpagados(6));
    }
    // A documents line: type, number, amount, date, due date and situation.
    Control(QStringLiteral("SI"));
    QString lista;
    MDFacturacion->RiesgoEnCurso(5, lista);
    const QStringList cobro = lista.split(QStringLiteral("\r\n")).value(2).split(u';');
    ASSERT_EQ(cobro.size(), 6);
    EXPECT_EQ(cobro.value(5), QStringLiteral("Pendiente"));
    EXPECT_EQ(lista.split(QStringLiteral("\r\n")).value(0).section(u';', 4), QStringLiteral(" ; "));
}

// A note's line counts for its share of the note's total: with a header discount the total
// goes down and so does the risk.
TEST_P(Riesgos, ElAlbaranCuentaSuParteDelTotalConDescuentos)
{
    Control(QStringLiteral("SI"));
    Albaran(10, QStringLiteral("2025-01-01"));
    EXPECT_NEAR(MDFacturacion->RiesgoEnCurso(5), 121.0, 1e-9);
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET DtoComercial = 10 WHERE NumeroAlbaran = 10"));
    EXPECT_NEAR(MDFacturacion->RiesgoEnCurso(5), 108.9, 1e-9);
    // A note whose lines total 0 adds nothing.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET Importe = 0 WHERE NumeroAlbaran = 10"));
    EXPECT_NEAR(MDFacturacion->RiesgoEnCurso(5), 0.0, 1e-9);
}

// Over the limit: the customer's own limit, the default one when it is 0, none when negative;
// a risk equal to the limit is not over it.
TEST_P(Riesgos, LimiteDelClienteOPorDefecto)
{
    Cobro(100, 100, QStringLiteral("2025-02-01"), QStringLiteral("Pendiente"));
    struct Caso
    {
        double propio, porDefecto;
        bool supera;
    };
    const Caso casos[] = {
        {0, 0, true}, {-1, 0, false}, {100, 0, false}, {99.99, 0, true}, {0, 100, false}, {0, 99.99, true}, {0, -1, false}, {150, 50, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.propio) + " / " + std::to_string(c.porDefecto));
        Control(QStringLiteral("SI"), QString(), c.porDefecto);
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET LimiteRiesgo = %1 WHERE Codigo = 5").arg(c.propio));
        EXPECT_EQ(MDFacturacion->EstaEnRiesgo(5), c.supera);
    }
    // Without documents the risk is 0, never over a limit of 0.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET LimiteRiesgo = 0"));
    EXPECT_FALSE(MDFacturacion->EstaEnRiesgo(6));
}

// A statement of the risk that fails gives no figure: the failure is shown, and the customer
// is over its limit of 100.50 rather than within it, whatever the other documents add.
TEST_P(Riesgos, UnaSentenciaFallidaNoDejaAlClienteDentroDelLimite)
{
    Control(QStringLiteral("SI"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET LimiteRiesgo = 100.5 WHERE Codigo = 5"));
    Cobro(100, 12.5, QStringLiteral("2025-02-01"), QStringLiteral("Pendiente"));
    EXPECT_FALSE(MDFacturacion->EstaEnRiesgo(5));
    // The receivables' statement names a column COBRO no longer has.
    Ejecutar(QStringLiteral("DROP TABLE COBRO"));
    Ejecutar(QStringLiteral("CREATE TABLE COBRO (Ejercicio SMALLINT NOT NULL, NumeroEfecto INT NOT NULL, NumeroOrden SMALLINT NOT NULL, "
                            "Importe FLOAT NULL, CodigoCuenta VARCHAR(10) NULL, Situacion VARCHAR(20) NULL)"));
    dialogos.clear();
    double riesgo = -1;
    QString lista;
    EXPECT_FALSE(MDFacturacion->RiesgoEnCursoCalculado(5, riesgo, lista));
    EXPECT_EQ(riesgo, 0);
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No es posible ejecutar la sentencia SQL. Motivo: ")))
        << dialogos.first().toStdString();
    dialogos.clear();
    EXPECT_TRUE(MDFacturacion->EstaEnRiesgo(5));
    EXPECT_FALSE(dialogos.isEmpty());
    // No limit needs no figure.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET LimiteRiesgo = -1 WHERE Codigo = 5"));
    EXPECT_FALSE(MDFacturacion->EstaEnRiesgo(5));
}

// The detail dialog: the list with "|" between fields under its title and columns; a customer
// without documents gives an empty list; code 0 opens nothing.
TEST_P(Riesgos, DetalleDelRiesgoEnLaListaDelNucleo)
{
    Control(QStringLiteral("SI"));
    Cobro(100, 50, QStringLiteral("2025-02-01"), QStringLiteral("Pendiente"));
    QStringList parametros, datos;
    const auto previo = DialogosNucleo().mantenimientoLista;
    DialogosNucleo().mantenimientoLista = [&](TfGENEINIC &, const QString &p, const QString &d) {
        parametros << p;
        datos << d;
        return QString();
    };
    MDFacturacion->VerDetalleRiesgoEnCurso(0);
    EXPECT_TRUE(parametros.isEmpty());
    MDFacturacion->VerDetalleRiesgoEnCurso(5);
    MDFacturacion->VerDetalleRiesgoEnCurso(6);
    DialogosNucleo().mantenimientoLista = previo;
    ASSERT_EQ(parametros.size(), 2);
    EXPECT_EQ(parametros.value(0), QStringLiteral("Titulo=Detalle de Riesgo en Curso del Cliente: 5\r\nFormato=0,0,620,0;\r\nNumeroCampos=6\r\n"
                                                  "DefinicionCampos=TipoDocumento,ftString,14;NumeroDocumento,ftString,20;Importe,ftFloat,0;"
                                                  "FechaDocumento,ftString,14;FechaVencimiento,ftString,14;Situacion,ftString,14;\r\n"
                                                  "Modo=Consulta\r\n"));
    EXPECT_TRUE(datos.value(0).startsWith(QStringLiteral("Cobro|2025/100/1|50|"))) << datos.value(0).toStdString();
    EXPECT_TRUE(datos.value(0).endsWith(QStringLiteral("|Pendiente\r\n")));
    EXPECT_EQ(datos.value(1), QString());
}
