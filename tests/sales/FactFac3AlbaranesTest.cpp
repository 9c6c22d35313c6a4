// The invoicing run over sixty delivery notes, one call per note as its callers make them, on
// the embedded engine and on a PostgreSQL site: every row it writes (invoices, marked lines,
// receivables, Intrastat items) and every answer and message are the ones kept in
// esperados/FacturacionSesentaAlbaranes.txt; a note whose unit of work fails leaves the notes
// before it invoiced and nothing of itself.
#include "FactFac3Prueba.h"

#include "../genew/EnCadaMotorPrueba.h"
#include "genew/dialogos/Genedeta.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/CarpetaFuentesPrueba.h"
#include "tests/support/FalloEscrituraSqlite.h"
#include "platform/db/ADOConnection.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int kAlbaranes = 60;
// The note refused by the pre-invoicing checks (its tax code is not valid).
constexpr int kAlbaranRechazado = 17;
// The note whose unit of work fails in the failure case.
constexpr int kAlbaranFallido = 31;

class FacturacionAlbaranes : public EnCadaMotorConDatos<FacturacionRun>
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("FPAGO"), QStringLiteral("VENCIMTO"), QStringLiteral("CUENTA"), QStringLiteral("EFECTIVO"),
                QStringLiteral("PARACONT"), QStringLiteral("LOCKTAB")};
    }

    void SetUp() override
    {
        // The company's files open on a disk that can refuse writes.
        prueba::InstalarVfsConFallos();
        EnCadaMotorConDatos<FacturacionRun>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Datos();
        dialogos.clear();
    }

    // Two customers (the second with the equivalence surcharge), two payment forms, the euro
    // and the dollar at 1,1, two series of six digits, and the notes: odd ones in series 12,
    // even ones in 13, every fifth in dollars, with commercial and prompt-payment discounts of
    // 2,5 % on some; three lines each: 12,5 units at 3,35 less 2,5 % at 21 %, 4 at 7,15 at
    // 10 % and a return of 2,50 at 21 %, the surcharge on the second customer's notes.
    void Datos()
    {
        ParametrosGenerales(QString(), QString(), QString());
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CodigoMonedaBase = 1, TipoCambioInvertido = 'NO'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        ParametrosFacturacion(QStringLiteral("Series=SI"));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (2, 'Dólar', 'USD', 1.1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
        TModuloDatos::RefrescarTabla(MDEfectos->Parametros);
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CuentaContable, Origen) "
                                "VALUES (1, 'Cliente ''Uno''', '12345678Z', '4300000001', 'Nacional')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF, CuentaContable, Origen) "
                                "VALUES (2, 'Ferretería Dos', 'B12345674', '4300000002', 'Nacional')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "SituacionEfecto, TipoFechaBase) VALUES (1, 'Giro', 2, 30, 30, 'SI', 'Remesable', '')"));
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "SituacionEfecto, TipoFechaBase) VALUES (2, 'Recibo', 3, 15, 30, 'NO', 'Pendiente', '')"));
        SerieFacturas(12, 6, QStringLiteral("Facturas"));
        SerieFacturas(13, 6, QStringLiteral("Facturas"));
        for (int i = 1; i <= kAlbaranes; ++i) {
            const int cliente = i % 3 == 0 ? 2 : 1;
            const bool dolares = i % 5 == 0;
            const QString cif = i == kAlbaranRechazado ? QStringLiteral("X1234") : cliente == 1 ? QStringLiteral("12345678Z")
                                                                                             : QStringLiteral("B12345674");
            Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CIF, CodigoFPago, CodigoMoneda, "
                                    "Cambio, DtoComercial, DtoPPago) VALUES (%1, '2025-03-%2', %3, '%4', '%5', %6, %7, %8, %9, %10)")
                         .arg(i)
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(cliente)
                         .arg(cliente == 1 ? QStringLiteral("Cliente ''Uno''") : QStringLiteral("Ferretería Dos"))
                         .arg(cif)
                         .arg(i % 4 == 0 ? 2 : 1)
                         .arg(dolares ? 2 : 1)
                         .arg(dolares ? QStringLiteral("1.1") : QStringLiteral("1"))
                         .arg(i % 6 == 1 ? QStringLiteral("2.5") : QStringLiteral("0"))
                         .arg(i % 4 == 2 ? QStringLiteral("2.5") : QStringLiteral("0")));
            const QString rgo21 = cliente == 2 ? QStringLiteral("5.2") : QStringLiteral("0");
            const QString rgo10 = cliente == 2 ? QStringLiteral("1.4") : QStringLiteral("0");
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, "
                                    "Importe, PorcentajeIVA, PorcentajeRgo, NumeroFactura) VALUES "
                                    "(%1, 1, 'A', 'Tornillo ''M8''', 12.5, 3.35, 2.5, 40.83, 21, %2, 0)")
                         .arg(i)
                         .arg(rgo21));
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, "
                                    "Importe, PorcentajeIVA, PorcentajeRgo, NumeroFactura) VALUES "
                                    "(%1, 2, 'B', 'Tuerca', 4, 7.15, 0, 28.6, 10, %2, 0)")
                         .arg(i)
                         .arg(rgo10));
            Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, "
                                    "Importe, PorcentajeIVA, PorcentajeRgo, NumeroFactura) VALUES "
                                    "(%1, 3, 'A', 'Devolución', -1, 2.5, 0, -2.5, 21, %2, 0)")
                         .arg(i)
                         .arg(rgo21));
        }
    }

    // The notes 1 to Hasta invoiced in turn, each by a module of its own in its series; the
    // answers "note|invoice|message". Stops after the first note that fails when Parar.
    // The notes from Desde to Hasta; AntesDe, when given, is called with each note's number
    // before its run.
    QStringList Facturar(int Hasta, bool Parar, const std::function<void(int)> &AntesDe = {}, int Desde = 1)
    {
        QStringList respuestas;
        // The validation reports are shown in the detail viewer, which the user closes.
        TForm::AlMostrarModal() = [&respuestas](TForm &d) {
            if (auto *v = qobject_cast<TfGENEDETA *>(&d)) {
                respuestas << QStringLiteral("informe|") + v->Caption();
                v->pbConforme->Click();
            }
        };
        for (int albaran = Desde; albaran <= Hasta; ++albaran) {
            if (AntesDe) AntesDe(albaran);
            InicializarParametrosFacturacion();
            CodigoSerieFacturacion = albaran % 2 == 1 ? 12 : 13;
            TfFACTFAC3 run(QCoreApplication::instance());
            fFACTFAC3 = &run;
            run.ModuloDatosCreate(&run);
            QString msg;
            const int factura = run.FacturacionAutomatica(albaran, msg);
            fFACTFAC3 = modulo;
            msg.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
            respuestas << QStringLiteral("%1|%2|%3").arg(albaran).arg(factura).arg(msg);
            if (Parar && factura == 0 && albaran != kAlbaranRechazado) break;
        }
        TForm::AlMostrarModal() = nullptr;
        return respuestas;
    }

    // The rows the run writes, by table, in key order; dates as text of the SQL format.
    QStringList Escrito(const QString &FiltroFacturas = QString())
    {
        const QString facturas = FiltroFacturas.isEmpty() ? QString() : QStringLiteral(" WHERE ") + FiltroFacturas;
        QStringList filas;
        const auto seccion = [&](const QString &nombre, const QString &sql) {
            filas << QStringLiteral("[%1]").arg(nombre);
            filas << Filas(nucleo->Database, sql);
        };
        seccion(QStringLiteral("FACTURA"),
                QStringLiteral("SELECT NumeroFactura, EmpresaContable, CONVERT(VARCHAR(10), Fecha, 121), CodigoCliente, Nombre, CIF, "
                               "Origen, CodigoFPago, CodigoMoneda, Cambio, DtoComercial, DtoPPago, ImporteBruto, ImporteDtoComercial, "
                               "ImporteDtoPPago, PorcentajeIVA1, PorcentajeRgo1, BaseImponible1, ImporteIVA1, ImporteRgo1, "
                               "PorcentajeIVA2, PorcentajeRgo2, BaseImponible2, ImporteIVA2, ImporteRgo2, PorcentajeIVA3, PorcentajeRgo3, "
                               "BaseImponible3, ImporteIVA3, ImporteRgo3, ImporteRetencionIRPF, TotalFactura, Contabilizada, "
                               "ContabilizadaComisiones, EnviadaEMail, Anticipo, TipoPortes, "
                               "CONVERT(VARCHAR(10), FechaInicioPeriodo, 121), CONVERT(VARCHAR(10), FechaFinalPeriodo, 121), "
                               "CausaBaseNoSujeta, NBaseNoSujeta, CausaExencion, ClaveRegimenIVA, NumeroFacturaAnterior "
                               "FROM FACTURA")
                    + facturas + QStringLiteral(" ORDER BY NumeroFactura"));
        seccion(QStringLiteral("LALBARAN"), QStringLiteral("SELECT NumeroAlbaran, Linea, COALESCE(NumeroFactura, 0), "
                                                           "COALESCE(NumeroFacturaProvisional, 0) FROM LALBARAN ORDER BY 1, 2"));
        seccion(QStringLiteral("COBRO"),
                QStringLiteral("SELECT Ejercicio, NumeroEfecto, NumeroOrden, CONVERT(VARCHAR(10), FechaVencimiento, 121), "
                               "CONVERT(VARCHAR(10), FechaValor, 121), CONVERT(VARCHAR(10), FechaFactura, 121), Importe, CodigoCuenta, "
                               "Situacion, CodigoFPago, CodigoMoneda, Cambio, CodigoBanco FROM COBRO")
                    + (FiltroFacturas.isEmpty() ? QString() : QStringLiteral(" WHERE ") + QString(FiltroFacturas).replace(QStringLiteral("NumeroFactura"), QStringLiteral("NumeroEfecto")))
                    + QStringLiteral(" ORDER BY 1, 2, 3"));
        seccion(QStringLiteral("PAGO"), QStringLiteral("SELECT Ejercicio, NumeroEfecto, NumeroOrden, Importe FROM PAGO ORDER BY 1, 2, 3"));
        seccion(QStringLiteral("INTRSTAT"), QStringLiteral("SELECT COUNT(*) FROM INTRSTAT"));
        return filas;
    }

    // The lines of a section of a kept or obtained text, without its title.
    static QStringList Seccion(const QStringList &Lineas, const QString &Nombre)
    {
        const qsizetype desde = Lineas.indexOf(QStringLiteral("[%1]").arg(Nombre)) + 1;
        qsizetype hasta = desde;
        while (hasta < Lineas.size() && !Lineas.at(hasta).startsWith(u'[')) ++hasta;
        return Lineas.mid(desde, hasta - desde);
    }

    // What the whole run answers, up to the note whose unit of work the failure cases fail:
    // its place among the answers and the number the whole run gives it.
    struct Fallido
    {
        QStringList esperados;
        QStringList respuestas;
        qsizetype indice = -1;
        int numero = 0;
    };
    void EsperadoDelFallido(Fallido &f)
    {
        f.esperados = Esperados();
        ASSERT_FALSE(f.esperados.isEmpty()) << RutaEsperados().toStdString();
        f.respuestas = Seccion(f.esperados, QStringLiteral("respuestas"));
        f.indice = f.respuestas.indexOf(QRegularExpression(QStringLiteral("^%1\\|.*").arg(kAlbaranFallido)));
        ASSERT_GT(f.indice, 0);
        f.numero = f.respuestas.value(f.indice).section(u'|', 1, 1).toInt();
        ASSERT_GT(f.numero, 0);
    }

    static QString RutaEsperados()
    {
        return CarpetaFuentes() + QStringLiteral("/tests/sales/esperados/FacturacionSesentaAlbaranes.txt");
    }

    // The kept expectation, one line a row.
    static QStringList Esperados()
    {
        QFile archivo(RutaEsperados());
        if (!archivo.open(QIODevice::ReadOnly)) return {};
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n');
        while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
        return lineas;
    }

    // What the run gave, kept in the temporary folder for comparing when it differs.
    QString Guardar(const QStringList &Lineas)
    {
        const QString ruta = QDir::temp().filePath(QStringLiteral("FacturacionSesentaAlbaranes-%1.txt").arg(QString::fromStdString(engineName(::testing::TestParamInfo<Engine>(GetParam(), 0)))));
        QFile archivo(ruta);
        if (archivo.open(QIODevice::WriteOnly)) archivo.write((Lineas.join(u'\n') + u'\n').toUtf8());
        return ruta;
    }
};

} // namespace

TEST_P(FacturacionAlbaranes, CadaFilaEscritaEsLaDeSiempre)
{
    const QStringList respuestas = Facturar(kAlbaranes, false);
    const QStringList obtenidos = QStringList{QStringLiteral("[respuestas]")} + respuestas + Escrito()
        + QStringList{QStringLiteral("[mensajes]")} + dialogos;
    const QStringList esperados = Esperados();
    if (obtenidos != esperados) ADD_FAILURE() << "the run wrote " << Guardar(obtenidos).toStdString();
    ASSERT_FALSE(esperados.isEmpty()) << RutaEsperados().toStdString();
    // Whole rows, one by one, so that a difference names its row.
    for (qsizetype i = 0; i < std::max(obtenidos.size(), esperados.size()); ++i)
        EXPECT_EQ(obtenidos.value(i), esperados.value(i)) << "line " << i + 1;
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
}

// The 31st note's second receivable finds its key taken: its unit of work fails and leaves
// nothing of it, the thirty notes before it stay invoiced as the whole run invoices them.
TEST_P(FacturacionAlbaranes, UnAlbaranFallidoNoDejaNadaSuyoYLosAnterioresQuedanFacturados)
{
    Fallido f;
    ASSERT_NO_FATAL_FAILURE(EsperadoDelFallido(f));
    Ejecutar(QStringLiteral("INSERT INTO COBRO (Ejercicio, NumeroEfecto, NumeroOrden, Importe) VALUES (2025, %1, 2, 1)")
                 .arg(f.numero));

    const QStringList respuestas = Facturar(kAlbaranes, true);
    ASSERT_EQ(respuestas.size(), f.indice + 1);
    EXPECT_EQ(respuestas.mid(0, f.indice), f.respuestas.mid(0, f.indice));
    EXPECT_EQ(respuestas.last().section(u'|', 0, 1), QStringLiteral("%1|0").arg(kAlbaranFallido));
    EXPECT_TRUE(respuestas.last().section(u'|', 2).startsWith(QLatin1String("Error:"))) << respuestas.last().toStdString();

    // The thirty invoices as the whole run writes them.
    QStringList facturas;
    for (const QString &r : respuestas.mid(0, f.indice))
        if (!r.startsWith(QLatin1String("informe|")) && r.section(u'|', 1, 1) != QLatin1String("0")) facturas << r.section(u'|', 1, 1);
    EXPECT_EQ(facturas.size(), kAlbaranFallido - 2);
    const auto seccion = &FacturacionAlbaranes::Seccion;
    const auto de = [&facturas](const QStringList &filas, int columna) {
        QStringList elegidas;
        for (const QString &f : filas)
            if (facturas.contains(f.section(u'|', columna, columna))) elegidas << f;
        return elegidas;
    };
    const QStringList escrito = Escrito();
    EXPECT_EQ(seccion(escrito, QStringLiteral("FACTURA")), de(seccion(f.esperados, QStringLiteral("FACTURA")), 0));
    EXPECT_EQ(de(seccion(escrito, QStringLiteral("COBRO")), 1), de(seccion(f.esperados, QStringLiteral("COBRO")), 1));
    // Lines of the notes before the failed one as the whole run marks them; the failed note's
    // and the later ones unmarked.
    QStringList lineasEsperadas;
    for (const QString &l : seccion(f.esperados, QStringLiteral("LALBARAN")))
        lineasEsperadas << (l.section(u'|', 0, 0).toInt() < kAlbaranFallido ? l : l.section(u'|', 0, 1) + QStringLiteral("|0|0"));
    EXPECT_EQ(seccion(escrito, QStringLiteral("LALBARAN")), lineasEsperadas);
    // Only the taken row under the failed invoice's number.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroOrden, Importe FROM COBRO WHERE NumeroEfecto = %1").arg(f.numero)),
              (QStringList{QStringLiteral("2|1")}));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM FACTURA WHERE NumeroFactura = %1").arg(f.numero)),
              (QStringList{QStringLiteral("0")}));
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(ModuloDatos->LockTable->Active());
}

// The 31st note's unit of work cannot be committed (the company's log refuses its writes, as a
// full disk does): the note is answered as not invoiced with the reason, nothing of it is
// written, and once the disk takes writes again the same note is invoiced under the number it
// would have had.
TEST_P(FacturacionAlbaranes, UnaConfirmacionQueFallaNoDaLaFacturaPorEscrita)
{
    if (GetParam() != Engine::Sqlite)
        GTEST_SKIP() << "a disk refusing writes is played for the embedded engine's files";
    Fallido f;
    ASSERT_NO_FATAL_FAILURE(EsperadoDelFallido(f));
    QString registro;
    RunOnServer([&] {
        server::Session &s = nucleo->Database->Session();
        registro = QFileInfo(s.server().databaseFile(s.currentDatabase())).canonicalFilePath() + QStringLiteral("-wal");
    });

    std::unique_ptr<prueba::FalloEscritura> disco;
    const QStringList respuestas = Facturar(kAlbaranFallido, true, [&](int albaran) {
        if (albaran == kAlbaranFallido) disco = std::make_unique<prueba::FalloEscritura>(registro);
    });
    ASSERT_TRUE(disco);
    EXPECT_GT(disco->Fallos(), 0);
    disco.reset();
    ASSERT_EQ(respuestas.size(), f.indice + 1);
    EXPECT_EQ(respuestas.mid(0, f.indice), f.respuestas.mid(0, f.indice));
    EXPECT_EQ(respuestas.last().section(u'|', 0, 1), QStringLiteral("%1|0").arg(kAlbaranFallido));
    EXPECT_TRUE(respuestas.last().contains(QStringLiteral("No se puede finalizar la transacción"))) << respuestas.last().toStdString();
    for (const QString &tabla : {QStringLiteral("FACTURA"), QStringLiteral("COBRO")})
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                                              .arg(tabla, tabla == QLatin1String("COBRO") ? QStringLiteral("NumeroEfecto")
                                                                                          : QStringLiteral("NumeroFactura"))
                                              .arg(f.numero)),
                  (QStringList{QStringLiteral("0")}))
            << tabla.toStdString();
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = %1 AND NumeroFactura <> 0")
                                          .arg(kAlbaranFallido)),
              (QStringList{QStringLiteral("0")}));
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(ModuloDatos->LockTable->Active());

    // The disk takes writes again: the note is invoiced as the whole run invoices it.
    EXPECT_EQ(Facturar(kAlbaranFallido, false, {}, kAlbaranFallido), QStringList{f.respuestas.value(f.indice)});
    const auto de = [numero = f.numero](const QStringList &filas) {
        QStringList elegidas;
        for (const QString &fila : filas)
            if (fila.section(u'|', 0, 0).toInt() == numero) elegidas << fila;
        return elegidas;
    };
    EXPECT_EQ(de(Seccion(Escrito(), QStringLiteral("FACTURA"))), de(Seccion(f.esperados, QStringLiteral("FACTURA"))));
}

KRM_ON_EVERY_ENGINE(FacturacionAlbaranes);
