// Two workstations on one PostgreSQL site, each the program's own start on the site with the
// EDI data module, import suppliers' delivery notes without a given number at the same moment.
// Each receipt takes its number under the receipt table's lock inside its unit of work: no
// number is given twice, no receipt is lost, every receipt keeps its lines and movements, and
// a note both import is received once. Customers' schedule messages both import are stored
// once each, with their own lines only.
//
// The workstations are this test program run again as child processes (ChildProcess.h).
// Without a cluster (PGHOST unset: run under scripts/pg_cluster) the tests skip themselves.
#include "OdettePrueba.h"

#include "tests/platform/server/ChildProcess.h"
#include "tests/platform/server/TestSites.h"

#include <QFile>

#include <memory>
#include <vector>

namespace {

constexpr int kAlbaranes = 30;

class PuestoImportadorPostgreSQL : public ModuloOdette
{
protected:
    // The role a child process plays in this fixture; empty for the parent's test.
    virtual QByteArray Rol() const { return QByteArray(); }

    void SetUp() override
    {
        if (!clusterAvailable()) GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        if (childRole() != Rol()) GTEST_SKIP() << "runs only as a child of the two-workstation tests";
        if (Rol().isEmpty()) {
            sitio = std::make_unique<TestSite>(Engine::Postgres);
            baseDatos = sitio->database();
        } else {
            baseDatos = qEnvironmentVariable("KRM_CHILD_SITE");
        }
        iniciado = true;
        ModuloOdette::SetUp();
    }

    void TearDown() override
    {
        if (iniciado) ModuloOdette::TearDown();
    }

    void PrepararConfiguracion(const QString &archivoINI) override { ConfigurarSitioPostgreSQL(archivoINI, baseDatos); }

    // A second workstation playing `rol` on this site.
    std::unique_ptr<ChildProcess> Puesto(const QString &prueba, const QByteArray &rol, int numero)
    {
        return std::make_unique<ChildProcess>(prueba, QList<QPair<QByteArray, QByteArray>>{
                                                          {"KRM_CHILD_ROLE", rol},
                                                          {"KRM_CHILD_PROCESS", QByteArray::number(numero)},
                                                          {"KRM_CHILD_SITE", baseDatos.toUtf8()}});
    }

    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    // A delivery note of supplier 56 in the system's own layout, numbered `albaran`, with two
    // lines of screws.
    QString EscribirAlbaran(const QString &albaran)
    {
        const QString path = dir.filePath(QStringLiteral("albaran.xml"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<Entrada><NumeroAlbaran>%1</NumeroAlbaran><Fecha>2025-03-10</Fecha>"
                               "<Emisor><CIF>A00000001</CIF></Emisor><Lineas>"
                               "<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>12.5</Cantidad>"
                               "<Precio>10.5</Precio></Linea>"
                               "<Linea><Articulo><Codigo>TOR</Codigo></Articulo><Cantidad>2.5</Cantidad>"
                               "<Precio>10.5</Precio></Linea></Lineas></Entrada>")
                    .arg(albaran)
                    .toUtf8());
        return path;
    }

    // The site's tables and data for the imports.
    void PrepararSitio()
    {
        CrearTablas({QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA"), QStringLiteral("MOVIMTO"), QStringLiteral("ALMACEN"),
                     QStringLiteral("NALMACEN"), QStringLiteral("PARAALMA"), QStringLiteral("PEDIDOC"),
                     QStringLiteral("LPEDIDOC")});
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlAlmacenes, ControlNumeroLote, ControlVersion, "
                                "ControlUbicaciones, AlertaStockArticulo, MontajeAutomatico) "
                                "VALUES (1, 'NO', 'NO', 'NO', 'NO', 'Ninguna', 'NO')"));
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CIF, CodigoMoneda, TipoPortes) "
                                "VALUES (56, 'Talleres', 'A00000001', 1, 'Pagados')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TOR', 'Tornillo')"));
    }

    // The customer, its schedule configuration and the message store.
    void PrepararMensajesEDI()
    {
        CrearTablas({QStringLiteral("CLIENTE"), QStringLiteral("DIRCCION"), QStringLiteral("CFGEDI"), QStringLiteral("DELINS"),
                     QStringLiteral("LDELINS"), QStringLiteral("CLIEARTI")});
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CIF) VALUES (7, 'Motor', 'B70000007')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('TOR', 'Tornillo')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, CodigoAlternativo) VALUES (7, 'TOR', 'ALT-1')"));
        Ejecutar(QStringLiteral("INSERT INTO CFGEDI (Codigo, Descripcion, TipoMensaje, FormatoMensaje, Instrucciones) VALUES "
                                "('A1', 'Prueba', 'DELFOR', 'EDIFACT', '[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\n"
                                "FechaMensaje=BGM.4.1\r\nFormatoMensaje=UNH.3.1\r\n[LINEAS_CABECERA]\r\nCodigoAlternativo=LIN.4.1\r\n"
                                "[LINEAS_LINEAS]\r\nCantidad=QTY.2.2\r\nFechaEntrega=DTM.2.2\r\n')"));
    }

    // Two workstations running `prueba` as `rol`, released at once; the number of notes each
    // imported.
    std::vector<int> ImportarALaVez(const QString &prueba, const QByteArray &rol)
    {
        std::vector<std::unique_ptr<ChildProcess>> puestos;
        for (int p = 1; p <= 2; ++p) {
            puestos.push_back(Puesto(prueba, rol, p));
            EXPECT_TRUE(puestos.back()->started());
            EXPECT_EQ(puestos.back()->waitFor("READY"), QByteArray::number(p));
        }
        for (auto &puesto : puestos)
            puesto->release();
        std::vector<int> importados;
        for (auto &puesto : puestos) {
            importados.push_back(puesto->waitFor("IMPORTED").toInt());
            EXPECT_EQ(puesto->finish(), 0);
        }
        return importados;
    }

    // Every receipt has its two lines, each with its own "EC" movement, and nothing is left
    // over: `total` receipts in all.
    void ComprobarEntradasCompletas(int total)
    {
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA E WHERE (SELECT COUNT(*) FROM LENTRADA L JOIN MOVIMTO M "
                                       "ON M.Numero = L.NumeroMovimiento AND M.NumeroDocumento = L.NumeroRegistro "
                                       "AND M.LineaDocumento = L.Linea AND M.TipoMovimiento = 'EC' "
                                       "WHERE L.NumeroRegistro = E.NumeroRegistro) = 2")),
                  QString::number(total));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QString::number(total));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QString::number(2 * total));
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QString::number(2 * total));
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    }

    std::unique_ptr<TestSite> sitio;
    QString baseDatos;
    bool iniciado = false;
};

class PuestoQueImportaAlbaranes : public PuestoImportadorPostgreSQL
{
protected:
    QByteArray Rol() const override { return "albaranes"; }
};

class PuestoQueImportaLosMismosAlbaranes : public PuestoImportadorPostgreSQL
{
protected:
    QByteArray Rol() const override { return "mismos"; }
};

class PuestoQueImportaMensajesEDI : public PuestoImportadorPostgreSQL
{
protected:
    QByteArray Rol() const override { return "mensajes"; }
};

constexpr int kMensajesEDI = 20;

// The customer's schedule message `numero`, alone in its file, with two lines of 12,5 and 2,5.
QByteArray MensajeEDI(int numero)
{
    return QByteArray("UNH+1+DELFOR:D'BGM+241+M-") + QByteArray::number(numero)
           + "+20250301'LIN+1++ALT-1:IN'QTY+1:12.5'DTM+2:20250310:102'QTY+1:2.5'DTM+2:20250311:102'UNT+7+1'";
}

} // namespace

// A workstation's delivery notes, each named after the workstation and numbered, imported one
// after the other without a given number.
TEST_F(PuestoQueImportaAlbaranes, ImportaSusAlbaranes)
{
    const int puesto = qEnvironmentVariableIntValue("KRM_CHILD_PROCESS");
    reportAndHold("READY", QByteArray::number(puesto));
    int importados = 0;
    for (int i = 0; i < kAlbaranes; ++i) {
        QString problemas;
        const QString path = EscribirAlbaran(QStringLiteral("Puesto %1/%2").arg(puesto).arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_GT(MDOdette->ImportarAlbaranUBLTeskaNet(path, 0, problemas), 0) << problemas.toStdString();
        ++importados;
    }
    std::printf("IMPORTED %d\n", importados);
    std::fflush(stdout);
}

// The same notes, in the same order, as the other workstation imports them: each one either
// becomes a receipt here or is refused as the other workstation's.
TEST_F(PuestoQueImportaLosMismosAlbaranes, ImportaLosAlbaranesDeAmbos)
{
    reportAndHold("READY", QByteArray::number(qEnvironmentVariableIntValue("KRM_CHILD_PROCESS")));
    int importados = 0;
    for (int i = 0; i < kAlbaranes; ++i) {
        QString problemas;
        const QString albaran = QStringLiteral("C-%1").arg(i);
        if (MDOdette->ImportarAlbaranUBLTeskaNet(EscribirAlbaran(albaran), 0, problemas) > 0) {
            ++importados;
            continue;
        }
        const QString motivo = QStringLiteral("Error: El albarán ") + albaran + QStringLiteral(" del proveedor 56 ya está en la entrada ");
        EXPECT_TRUE(problemas.startsWith(motivo) && problemas.endsWith(QStringLiteral(".\r\n"))) << problemas.toStdString();
    }
    std::printf("IMPORTED %d\n", importados);
    std::fflush(stdout);
}

// The same schedule messages, in the same order, as the other workstation imports them,
// silently: a number already stored is kept as it is, and a message the other workstation
// stores while this one writes it is refused whole.
TEST_F(PuestoQueImportaMensajesEDI, ImportaLosMismosMensajes)
{
    reportAndHold("READY", QByteArray::number(qEnvironmentVariableIntValue("KRM_CHILD_PROCESS")));
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    int importados = 0;
    for (int i = 0; i < kMensajesEDI; ++i) {
        const QString path = dir.filePath(QStringLiteral("m.edi"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(MensajeEDI(i));
        f.close();
        if (!MDOdette->ImportarMensaje(QStringLiteral("A1"), path, QStringLiteral("7")).isEmpty()) ++importados;
    }
    nucleo->SetGradoSilencioProceso(QString());
    std::printf("IMPORTED %d\n", importados);
    std::fflush(stdout);
}

// Both workstations import the same messages at the same moment: each message is stored once,
// with its own two lines, never with the other workstation's lines added to it.
TEST_F(PuestoImportadorPostgreSQL, DosPuestosConElMismoMensajeEDILoGuardanUnaVez)
{
    PrepararMensajesEDI();
    const std::vector<int> importados =
        ImportarALaVez(QStringLiteral("PuestoQueImportaMensajesEDI.ImportaLosMismosMensajes"), "mensajes");
    ASSERT_EQ(importados.size(), 2u);
    EXPECT_EQ(importados[0] + importados[1], kMensajesEDI);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS")), QString::number(kMensajesEDI));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM DELINS D WHERE (SELECT COUNT(*) FROM LDELINS L "
                                   "WHERE L.NumeroMensaje = D.NumeroMensaje) = 2")),
              QString::number(kMensajesEDI));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS WHERE Linea > 2")), QStringLiteral("0"));
}

TEST_F(PuestoImportadorPostgreSQL, DosPuestosImportanAlbaranesSinRepetirNiPerderNumeros)
{
    PrepararSitio();
    const std::vector<int> importados =
        ImportarALaVez(QStringLiteral("PuestoQueImportaAlbaranes.ImportaSusAlbaranes"), "albaranes");
    EXPECT_EQ(importados, std::vector<int>(2, kAlbaranes));

    const int total = 2 * kAlbaranes;
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(10)) + ',' + CAST(COUNT(DISTINCT NumeroRegistro) AS "
                                   "VARCHAR(10)) + ',' + CAST(MIN(NumeroRegistro) AS VARCHAR(10)) + ',' + "
                                   "CAST(MAX(NumeroRegistro) AS VARCHAR(10)) FROM ENTRADA")),
              QStringLiteral("%1,%1,1,%1").arg(total));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT LEFT(NumeroAlbaran, 8), COUNT(*), COUNT(DISTINCT NumeroAlbaran) "
                                                     "FROM ENTRADA GROUP BY LEFT(NumeroAlbaran, 8) ORDER BY LEFT(NumeroAlbaran, 8)")),
              QStringList({QStringLiteral("Puesto 1|%1|%1").arg(kAlbaranes), QStringLiteral("Puesto 2|%1|%1").arg(kAlbaranes)}));
    ComprobarEntradasCompletas(total);
}

// Both workstations import the same notes at the same moment: each note is received once, by
// one of them, and the other is told it is already in.
TEST_F(PuestoImportadorPostgreSQL, DosPuestosConElMismoAlbaranLoRecibenUnaVez)
{
    PrepararSitio();
    const std::vector<int> importados =
        ImportarALaVez(QStringLiteral("PuestoQueImportaLosMismosAlbaranes.ImportaLosAlbaranesDeAmbos"), "mismos");
    ASSERT_EQ(importados.size(), 2u);
    EXPECT_EQ(importados[0] + importados[1], kAlbaranes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CAST(COUNT(*) AS VARCHAR(10)) + ',' + CAST(COUNT(DISTINCT NumeroAlbaran) AS "
                                   "VARCHAR(10)) FROM ENTRADA")),
              QStringLiteral("%1,%1").arg(kAlbaranes));
    ComprobarEntradasCompletas(kAlbaranes);
}
