// The invoicing data module: its components, the rows it gives empty currency and grouping
// tables, the test of the extension's hooks, and which DeCA holds an auxiliary document.
#include "../genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "sales/FactmodX.h"
#include "sales/Factmodu.h"

#include <QCoreApplication>

namespace {

// Fixture that puts a fresh invoicing module on top of the active company of the base class. The
// tests reach the module through the global MDFacturacion and the database through the base's
// helpers, and read the messages shown to the user from dialogos.
class Facturacion : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be tested here before anything uses the company.
        if (IsSkipped() || HasFatalFailure()) return;
        delete MDFacturacion;
        MDFacturacion = new TMDFacturacion(QCoreApplication::instance());
        MDFacturacion->ModuloDatosCreate(MDFacturacion);
        // The DeCA test inserts into LDECA with plain SQL, so the table is opened through the
        // nucleus first. The table object is local and is gone before the test body runs.
        TKRMTable ldeca;
        ldeca.SetTableName(QStringLiteral("LDECA"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&ldeca));
        // Messages from the preparation are dropped, so a test that expects no dialogs, or exactly
        // one, counts only its own.
        dialogos.clear();
    }
    void TearDown() override
    {
        // Reverse of the SetUp order: the module goes while the company it works on is still
        // there.
        delete MDFacturacion;
        EmpresaActiva::TearDown();
    }
};

} // namespace

TEST_F(Facturacion, DeCAQueContieneUnDocumentoAuxiliar)
{
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (5, 'Compras', 12)"));
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (6, 'Albaran', 13)"));
    struct Caso
    {
        const char *tipo;
        int numero, deca;
    };
    // The two rows differ in both type and number, so the crossed pairs show that both must match:
    // Albaran with 12 takes its type from DeCA 6 and its number from DeCA 5, and must give -1
    // rather than either.
    const Caso casos[] = {
        {"Compras", 12, 5},
        {"Albaran", 13, 6},
        // Another type, another number, and a type with a quote inside.
        {"Albaran", 12, -1},
        {"Compras", 13, -1},
        {"Com'pras", 12, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(MDFacturacion->GetDeCA(QString::fromLatin1(c.tipo), c.numero), c.deca);
    }
    // A quote that broke the statement could also end in -1, so the absence of dialogs is checked
    // as well.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Facturacion, ComponentesSobreSusTablas)
{
    const QList<QPair<TKRMTable *, const char *>> tablas = {
        {MDFacturacion->Parametros, "PARAFACT"}, {MDFacturacion->Albaran, "ALBARAN"},     {MDFacturacion->LAlbaran, "LALBARAN"},
        {MDFacturacion->Moneda, "MONEDA"},       {MDFacturacion->Agrpcion, "AGRPCION"},   {MDFacturacion->Vencimiento, "VENCIMTO"},
        {MDFacturacion->Efectivo, "EFECTIVO"},   {MDFacturacion->LCentral, "LCENTRAL"},   {MDFacturacion->FacturaProvisional, "FACTURA2"},
        {MDFacturacion->Intrastat, "INTRSTAT"},  {MDFacturacion->Mercancia, "MERCNCIA"},  {MDFacturacion->Proveedor, "PROVEEDR"},
    };
    for (const auto &t : tablas) {
        ASSERT_NE(t.first, nullptr) << t.second;
        // Only the end of the name is compared, which leaves room for a qualifier before it.
        EXPECT_TRUE(t.first->TableName().endsWith(QLatin1String(t.second))) << t.second;
    }
    ASSERT_NE(MDFacturacion->Query1, nullptr);
    // Only the parameters are open after the creation.
    EXPECT_TRUE(MDFacturacion->Parametros->Active());
    EXPECT_FALSE(MDFacturacion->Albaran->Active());
    EXPECT_FALSE(MDFacturacion->Moneda->Active());
}

TEST_F(Facturacion, MonedaYAgrupacionesDeUnaTablaVacia)
{
    // Opening the table is what seeds it: a row appears only if none is found. Filas gives one
    // string per row, with its columns joined by a bar.
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Moneda));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo, Descripcion, Abreviatura, Cambio, Redondeo FROM MONEDA")),
              QStringList{QStringLiteral("1|Peseta|Pts|1|SI")});
    // A table with rows is left as it is.
    MDFacturacion->Moneda->Close();
    // The table is closed first so that the next call really opens it again and repeats the test
    // for emptiness. Code 3 differs from the seeded 1, so a seeded row could not pass unnoticed.
    Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion) VALUES (3, 'Euro')"));
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Moneda));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Codigo, Descripcion FROM MONEDA")), QStringList{QStringLiteral("3|Euro")});

    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Agrpcion));
    EXPECT_EQ(Filas(nucleo->Database,
                    QStringLiteral("SELECT Codigo, Descripcion, AgruparAlbaranes, AgruparDirecciones FROM AGRPCION ORDER BY Codigo")),
              (QStringList{QStringLiteral("1|Albaran-Factura|NO|NO"), QStringLiteral("2|Mensual|SI|NO")}));
    // Reopening with the two seeded rows in place must leave two, not four.
    MDFacturacion->Agrpcion->Close();
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Agrpcion));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM AGRPCION")), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Facturacion, MonedaQueNoSePuedeGrabarSeAvisa)
{
    // A currency table that needs a value the seeded row does not give refuses it.
    Ejecutar(QStringLiteral("DROP TABLE MONEDA"));
    Ejecutar(QStringLiteral("CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Descripcion VARCHAR(40) NULL, "
                            "Abreviatura VARCHAR(5) NULL, Cambio FLOAT NULL, Redondeo VARCHAR(2) NULL, Decimales SMALLINT NOT NULL)"));
    // The opening still succeeds when the seeded row is refused: the failure reaches the user as a
    // dialog, not through the result.
    ASSERT_TRUE(TModuloDatosBase::AbrirEIniciarTabla(MDFacturacion->Moneda));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM MONEDA")), QStringList{QStringLiteral("0")});
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("¡No se ha podido grabar la moneda!"))) << dialogos.first().toStdString();
}

TEST_F(Facturacion, MetodosDeExtensionImplementados)
{
    // This list is global to the process, so it is emptied before the test and again after the
    // cases.
    facturacion::MetodosExtImplementados.clear();
    for (const char *nombre : {"", "CalcularVencimientosFactura", "CalculaTotalesAlbaran", "RiesgoEnCursoSQL"})
        EXPECT_FALSE(MDFacturacion->MetodoExtImplementado(QString::fromLatin1(nombre))) << nombre;
    // Names stand between colons and must match whole and in the same case: "Calcular" and
    // "VencimientosFactura" are both parts of the entry, yet neither counts as implemented.
    facturacion::MetodosExtImplementados = QStringLiteral(":CalcularVencimientosFactura:");
    struct Caso
    {
        const char *nombre;
        bool implementado;
    };
    const Caso casos[] = {
        {"CalcularVencimientosFactura", true}, {"calcularvencimientosfactura", false}, {"Calcular", false},
        {"VencimientosFactura", false},        {"", false},                            {"CalculaTotalesAlbaran", false},
    };
    for (const Caso &c : casos) EXPECT_EQ(MDFacturacion->MetodoExtImplementado(QString::fromLatin1(c.nombre)), c.implementado) << c.nombre;
    facturacion::MetodosExtImplementados.clear();
    // Nothing in the system creates the extension module.
    EXPECT_EQ(MDFacturacionExt, nullptr);
}

TEST_F(Facturacion, LosGanchosSinImplementarDanSuRespuestaNeutra)
{
    TMDFacturacionExt ext;
    ext.ModuloDatosCreate(&ext);
    TTotalesAlbaran totales;
    // Filled with a value other than zero, so a hook that reset the totals would be told apart
    // from one that leaves them alone.
    totales.fill(3);
    ext.CalculaTotalesAlbaran(7, QStringLiteral("Todo"), true, totales);
    EXPECT_EQ(totales[taTotalAlbaran], 3);
    QString documentos = QStringLiteral("sin tocar");
    EXPECT_EQ(ext.RiesgoEnCursoSQL(5, documentos), 0);
    EXPECT_EQ(documentos, "sin tocar");
    // The neutral answer here is true, unlike the zeros and empty strings of the other hooks.
    EXPECT_TRUE(ext.EnviarFacturaPorEMail(1, QString()));
    EXPECT_EQ(ext.GenerarAlbaran(5, 1, QStringLiteral("P'1"), QStringLiteral("A"), QString()), 0);
    for (const QString &r : {ext.PostprocesarAlbaran(1, QString()), ext.PostprocesarPacking(1, QString()),
                             ext.AsignarEmbalajeYTransporte(1, QString())})
        EXPECT_TRUE(r.isEmpty());
}
