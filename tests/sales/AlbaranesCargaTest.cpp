// Eight workstations on one company at once, each the program's own start on the same data
// folder or PostgreSQL site (a child process of this test program, ChildProcess.h), all let go
// at the same moment: each enters its delivery notes with the delivery-note form (header and
// lines, each line with its stock movement), or invoices notes with the invoicing run the
// note's button starts, the notes of two workstations overlapping. Whatever order the
// workstations meet in, every document is stored once, numbers are unique and without gaps,
// amounts and stocks follow their lines and movements, and no message is shown but the
// program's own renumbering of a note another workstation took. A
// workstation killed inside its unit of work leaves nothing of it behind, and the others go on.
// The amounts come from a fixed seed and carry decimals.
#include "FactalbaPrueba.h"

#include "../genew/PuestosCargaPrueba.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/Form.h"
#include "sales/FACTFAC3.h"
#include "sales/Factalba.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The sales company with the accounting and bills modules the invoicing run calls.
class VentasCarga : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Crear(MDContabilidad);
        Crear(MDEfectos);
    }
    void TearDown() override
    {
        delete MDEfectos;
        delete MDContabilidad;
        Ventas::TearDown();
    }
};

// A workstation: the company the parent names in its environment.
class PuestoDeCarga : public PuestoCarga<VentasCarga>
{
protected:
    // Enters one note with the form: "&Agregar" numbers the header, then its lines are typed
    // one after another; the sum of the lines' amounts.
    double Albaran(TfFACTALBA &forma, std::mt19937 &azar)
    {
        forma.AgregarClick(nullptr);
        TKRMTable *cabecera = forma.Table1;
        cabecera->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(Puesto());
        cabecera->FieldByName(QStringLiteral("CodigoMoneda"))->SetAsInteger(1);
        cabecera->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(1);
        forma.GrabarDatos(cabecera);
        double suma = 0;
        TKRMTable *lineas = forma.Table2;
        for (int l = 1; l <= carga::kLineas; ++l) {
            const carga::LineaCarga datos = carga::Siguiente(azar, l);
            lineas->Append();
            // Typed as a user does, the price last: the post runs with the price's column.
            ColumnaActual(forma, "Precio");
            lineas->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(forma.NumeroAlbaran());
            lineas->FieldByName(QStringLiteral("Linea"))->SetAsInteger(l);
            lineas->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(datos.articulo);
            lineas->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(datos.cantidad);
            lineas->FieldByName(QStringLiteral("Precio"))->SetAsFloat(datos.precio);
            forma.GrabarDatos(lineas);
            suma += datos.importe;
        }
        if (EnEdicion(lineas)) lineas->Cancel();
        return suma;
    }

    // What the note form's invoicing button runs once the user confirms: the preset of the
    // note's automatic series and one invoicing run of its own.
    int Facturar(int albaran, QString &mensaje)
    {
        InicializarParametrosFacturacion();
        const int serie = MDFacturacion->SerieFacturacionAutomatica(albaran);
        CodigoSerieFacturacion = serie;
        FuncionSerieFacturacion = ModuloDatos->GetFuncionSerie(serie);
        ModalidadIVASerieFacturacion = MDFacturacion->CalculaModalidadIVASerie(albaran);
        auto motor = std::make_unique<TfFACTFAC3>(QCoreApplication::instance());
        fFACTFAC3 = motor.get();
        motor->ModuloDatosCreate(motor.get());
        return motor->FacturacionAutomatica(albaran, mensaje);
    }
};

// The eight-workstation tests on each engine.
class AlbaranesCarga : public CargaPuestos<VentasCarga>
{
protected:
    QString FixturaPuesto() const override { return QStringLiteral("PuestoDeCarga"); }

    void SetUp() override
    {
        CargaPuestos::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // NOMBTTEM, DOCUTRON and FILTRO are left for the workstations to make at first use.
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"), QStringLiteral("RESPCTA"),
                     QStringLiteral("NALMACEN"), QStringLiteral("AGRPCION"), QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"),
                     QStringLiteral("PARAALMA"), QStringLiteral("LINSTALC"), QStringLiteral("DECA"), QStringLiteral("BLOBTAB"),
                     QStringLiteral("ECOARTIC"), QStringLiteral("TARIFA"), QStringLiteral("ORDENF"), QStringLiteral("CLIEARTI"),
                     QStringLiteral("FACTURA"), QStringLiteral("FACTURA2"), QStringLiteral("COBRO"), QStringLiteral("PAGO"),
                     QStringLiteral("INTRSTAT"), QStringLiteral("PARAEFEC"), QStringLiteral("FACTROB"), QStringLiteral("VENCIMTO"),
                     QStringLiteral("CUENTA"), QStringLiteral("EFECTIVO"), QStringLiteral("PARACONT"), QStringLiteral("LOCKTAB")});
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, ControlUbicaciones, "
                                "AlertaStockArticulo, MontajeAutomatico) VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "SituacionEfecto, TipoFechaBase) VALUES (1, 'Giro', 2, 30, 30, 'SI', 'Remesable', '')"));
        for (int c = 1; c <= carga::kPuestos; ++c)
            Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CuentaContable, CodigoMoneda, CodigoFPago, Origen) "
                                    "VALUES (%1, 'Cliente %1', '12345678Z', '43000000%1', 1, 1, 'Nacional')")
                         .arg(c));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('A', 'Tornillo', 'Normal'), "
                                "('B', 'Tuerca', 'Normal'), ('C', 'Arandela', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Descripcion, NumeroDigitos, Funcion) VALUES (12, 'Facturas', 6, 'Facturas')"));
        Parametros(QStringLiteral("NO"));
        dialogos.clear();
    }

    void Parametros(const QString &series)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series, TieneImpuestoEcologico) VALUES (1, '%1', 'NO')").arg(series));
    }

    // A message the program gives when it handles another workstation's work: the note's
    // number another workstation took, given anew.
    bool Propio(const QString &mensaje) const override
    {
        return mensaje.startsWith(QStringLiteral("I|El Numero Albaran ha sido reasignado con el número "));
    }

    // Every note with its three lines, each line with its own movement of its article and
    // quantity, and each article's stock, as of its latest movement, what its movements take out.
    void ComprobarAlbaranes(int albaranes)
    {
        EXPECT_EQ(Numeracion(QStringLiteral("NumeroAlbaran"), QStringLiteral("ALBARAN")), SinHuecos(albaranes));
        // The killed workstation's number, never committed, is the first one again.
        EXPECT_EQ(Valor(QStringLiteral("SELECT MIN(NumeroAlbaran) FROM ALBARAN")), QStringLiteral("1"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN A WHERE (SELECT COUNT(*) FROM LALBARAN L "
                                       "WHERE L.NumeroAlbaran = A.NumeroAlbaran) <> %1")
                            .arg(carga::kLineas)),
                  QStringLiteral("0"));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), QString::number(albaranes * carga::kLineas));
        EXPECT_EQ(Numeracion(QStringLiteral("Numero"), QStringLiteral("MOVIMTO")), SinHuecos(albaranes * carga::kLineas));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT L.NumeroMovimiento) FROM LALBARAN L JOIN MOVIMTO M ON M.Numero = "
                                       "L.NumeroMovimiento AND M.CodigoArticulo = L.CodigoArticulo AND M.Cantidad = L.Cantidad")),
                  QString::number(albaranes * carga::kLineas));
        for (const char *articulo : carga::kArticulos) {
            const QString a = QString::fromLatin1(articulo);
            const double salidas = Numero(QStringLiteral("SELECT SUM(Cantidad) FROM MOVIMTO WHERE CodigoArticulo = '%1'").arg(a));
            const double stock = Numero(QStringLiteral("SELECT TOP 1 StockArticulo FROM MOVIMTO WHERE CodigoArticulo = '%1' "
                                                       "ORDER BY Fecha DESC, Hora DESC, Numero DESC")
                                            .arg(a));
            EXPECT_NEAR(stock, -salidas, 0.0001) << a.toStdString();
        }
    }

};

INSTANTIATE_TEST_SUITE_P(Motores, AlbaranesCarga, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

// Enters its notes for its own customer; the sum of their lines' amounts.
TEST_F(PuestoDeCarga, GrabaSusAlbaranes)
{
    if (childRole() != "albaranes") GTEST_SKIP();
    std::mt19937 azar(carga::kSemilla + unsigned(Puesto()));
    QPointer<TfFACTALBA> forma = new TfFACTALBA(QCoreApplication::instance());
    dialogos.clear();
    Listo();
    double suma = 0;
    for (int d = 0; d < carga::kDocumentos; ++d) suma += Albaran(*forma, azar);
    delete forma.data();
    Terminar(QByteArray::number(suma, 'f', 2));
}

// Inside a unit of work of its own, enters a note with a line and holds on, its unit open,
// until it is killed.
TEST_F(PuestoDeCarga, QuedaEnSuUnidad)
{
    if (childRole() != "muerto") GTEST_SKIP();
    std::mt19937 azar(carga::kSemilla);
    auto *forma = new TfFACTALBA(QCoreApplication::instance());
    ASSERT_TRUE(nucleo->IniciarTransaccion());
    Albaran(*forma, azar);
    reportAndHold("EN_UNIDAD", QByteArray::number(forma->NumeroAlbaran()));
}

// Invoices twelve notes, the six of its own customer and the six of the next workstation's,
// one run each, as the note form's button does.
TEST_F(PuestoDeCarga, FacturaSusAlbaranes)
{
    if (childRole() != "facturas") GTEST_SKIP();
    const int total = carga::kPuestos * carga::kDocumentos;
    // A window the run would show (a validation report) is cancelled and told as a message.
    TForm::AlMostrarModal() = [this](TForm &ventana) {
        dialogos << QStringLiteral("Ventana ") + ventana.objectName();
        ventana.SetModalResult(TModalResult::mrCancel);
    };
    Listo();
    QStringList mensajes;
    int facturas = 0;
    for (int i = 0; i < 2 * carga::kDocumentos; ++i) {
        const int albaran = ((Puesto() - 1) * carga::kDocumentos + i) % total + 1;
        QString mensaje;
        if (Facturar(albaran, mensaje) > 0) ++facturas;
        if (!mensaje.isEmpty()) dialogos << QStringLiteral("%1: ").arg(albaran) + mensaje;
    }
    Terminar(QByteArray::number(facturas));
}

// Eight workstations enter six notes of three lines each at once, while a ninth one, killed
// inside its unit of work, held a note, a line and its movement it never committed.
TEST_P(AlbaranesCarga, OchoPuestosGrabanSusAlbaranesYUnoMuereEnSuUnidad)
{
    std::unique_ptr<ChildProcess> muerto;
    const QList<QByteArray> sumas = Carga("GrabaSusAlbaranes", "albaranes", [&] {
        muerto = Puesto("QuedaEnSuUnidad", "muerto", carga::kPuestos + 1);
        EXPECT_EQ(muerto->waitFor("EN_UNIDAD"), QByteArray("1"));
    }, [&] { muerto->kill(); });
    ComprobarAlbaranes(carga::kPuestos * carga::kDocumentos);
    for (int p = 1; p <= carga::kPuestos; ++p)
        EXPECT_NEAR(Numero(QStringLiteral("SELECT SUM(L.Importe) FROM LALBARAN L JOIN ALBARAN A ON A.NumeroAlbaran = L.NumeroAlbaran "
                                          "WHERE A.CodigoCliente = %1")
                               .arg(p)),
                    sumas.value(p - 1).toDouble(), 0.001)
            << p;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Eight workstations invoice the 48 notes at once, each note asked for by two of them: every
// note is invoiced once, invoices numbered without gaps, each with its lines' amounts and
// receivables for its total, and nobody told anything.
TEST_P(AlbaranesCarga, OchoPuestosFacturanAlbaranesQueSeSolapan)
{
    const int total = carga::kPuestos * carga::kDocumentos;
    std::mt19937 azar(carga::kSemilla);
    for (int n = 1; n <= total; ++n) {
        const int cliente = (n - 1) / carga::kDocumentos + 1;
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, CodigoFPago, CodigoMoneda, Cambio) "
                                "VALUES (%1, '2026-11-02', %2, 'Cliente %2', '12345678Z', 1, 1, 1)")
                     .arg(n)
                     .arg(cliente));
        for (int l = 1; l <= carga::kLineas; ++l) {
            const carga::LineaCarga d = carga::Siguiente(azar, l);
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                    "PorcentajeIVA, PorcentajeRgo) VALUES (%1, %2, '%3', 'Pieza', %4, %5, %6, 21, 0)")
                         .arg(n)
                         .arg(l)
                         .arg(d.articulo)
                         .arg(d.cantidad, 0, 'f', 2)
                         .arg(d.precio, 0, 'f', 2)
                         .arg(d.importe, 0, 'f', 2));
        }
    }
    Parametros(QStringLiteral("SI"));
    const QList<QByteArray> facturas = Carga("FacturaSusAlbaranes", "facturas");
    int escritas = 0;
    for (const QByteArray &f : facturas) escritas += f.toInt();
    EXPECT_EQ(escritas, total);
    EXPECT_EQ(Numeracion(QStringLiteral("NumeroFactura"), QStringLiteral("FACTURA")), SinHuecos(total));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE COALESCE(NumeroFactura, 0) = 0")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA F WHERE (SELECT COUNT(DISTINCT L.NumeroAlbaran) FROM LALBARAN L "
                                   "WHERE L.NumeroFactura = F.NumeroFactura) <> 1")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA F WHERE ABS(F.ImporteBruto - (SELECT SUM(L.Importe) FROM LALBARAN L "
                                   "WHERE L.NumeroFactura = F.NumeroFactura)) > 0.005")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM FACTURA F WHERE ABS(F.TotalFactura - (SELECT COALESCE(SUM(C.Importe), 0) "
                                   "FROM COBRO C WHERE C.NumeroEfecto = F.NumeroFactura)) > 0.005")),
              QStringLiteral("0"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}
