// The invoice record of the TicketBAI document and its chaining to the previous invoice: in the
// same company, in another company of the same behaviour, without a stored document, of a
// third party; and the series and number read from a stored document.
#include "DocumentoTicketBAIPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Fixture for the previous invoice's data. It is checked at two levels: the columns of the record
// opened by AbrirFacturaTicketBAI, and the EncadenamientoFacturaAnterior block of the XML made
// from them.
class EncadenamientoTicketBAI : public DocumentoTicketBAI
{
protected:
    void TearDown() override
    {
        // The query goes first, so that it is not still open on the database while the base takes
        // the environment down.
        registro.reset();
        DocumentoTicketBAI::TearDown();
    }

    // The record of the invoice opened by the module.
    TKRMQuery &Registro(int numero, int anterior)
    {
        // Each call replaces the query before it, so a reference returned earlier is no longer
        // valid after the next call.
        registro = std::make_unique<TKRMQuery>(nullptr);
        TMDTicketBAI().AbrirFacturaTicketBAI(registro.get(), numero, anterior);
        return *registro;
    }

    // A missing column and a null one both read as empty. Where a test needs the column to exist,
    // it has to ask FindField itself.
    static QString Columna(TKRMQuery &q, const char *nombre)
    {
        const TField *f = q.FindField(QString::fromLatin1(nombre));
        return !f || f->IsNull() ? QString() : f->AsString();
    }

    // The companies 1 and `codigo` share a behaviour with a quote in it; `codigo` has its
    // database with the invoice tables; `sinBase` is in the group without a database.
    void Grupo(int codigo, int sinBase)
    {
        for (int c : {codigo, sinBase})
            nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nombre) VALUES (%1, 'Empresa %1')").arg(c));
        // The doubled quote stores Grupo'A, so any SQL built from the behaviour's name has to
        // quote it properly. Company 1, the active one, joins the group too.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Comportamiento = 'Grupo''A' WHERE Codigo IN (1, %1, %2)").arg(codigo).arg(sinBase));
        // The database is created only when the server does not have it yet, so the helper also
        // works where an earlier test left it.
        if (!nucleo->DatabaseGeneral->Session().server().databaseExists(nucleo->DatabaseNameEmpresa(codigo)))
            ASSERT_TRUE(nucleo->CreacionBDEmpresaOK(codigo));
        // Both tables are opened through the company's database name before the tests write to
        // them with plain SQL. The table object lasts one turn of the loop, so none stays open.
        for (const char *tabla : {"FACTURA", "BLOBTAB"}) {
            TKRMTable t;
            nucleo->AsignarDatabaseNameAlternativo(&t, codigo);
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
    }

    void EjecutarEnEmpresa(int codigo, const QString &sql)
    {
        bool fallida = false;
        // The outcome comes back through the last argument; the returned text only serves to
        // explain a failure. The database is named with a leading '?'.
        const QString r =
            TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("?") + nucleo->DatabaseNameEmpresa(codigo), QStringLiteral("Silenciosa"), fallida);
        ASSERT_FALSE(fallida) << r.toStdString();
    }

    // Held by the fixture, so the reference given by Registro lasts beyond the call.
    std::unique_ptr<TKRMQuery> registro;
};

TEST_P(EncadenamientoTicketBAI, PrimeraFacturaSinEncadenamiento)
{
    FacturaConLinea(100001);
    // A previous number of 0 stands for no previous invoice: the record still opens with its own
    // invoice, and the previous one's columns are empty.
    TKRMQuery &r = Registro(100001, 0);
    ASSERT_TRUE(r.Active());
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_EQ(Columna(r, "NumeroFactura"), QStringLiteral("100001"));
    EXPECT_EQ(Columna(r, "FirmaFacturaAnterior"), QString());
    EXPECT_EQ(Columna(r, "SerieFacturaAnteriorXML"), QString());
    EXPECT_NE(r.FindField(QStringLiteral("ClaveIdPaisResidencia")), nullptr);
    const QString xml = Documento(100001);
    EXPECT_FALSE(xml.contains(QStringLiteral("EncadenamientoFacturaAnterior"))) << qPrintable(xml);
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);

    // A previous invoice that was never signed does not chain either.
    FacturaConLinea(100002, QStringLiteral("NumeroFacturaAnterior = 100001"));
    // Here the previous invoice exists and is pointed to, but it has no FirmaFactura, and without
    // a signature the whole block is left out.
    EXPECT_FALSE(Documento(100002).contains(QStringLiteral("EncadenamientoFacturaAnterior")));
}

TEST_P(EncadenamientoTicketBAI, AnteriorDeLaMismaEmpresaSinDocumentoGuardado)
{
    FacturaConLinea(100001, QStringLiteral("Fecha = '2025-03-01', FirmaFactura = 'Zmlyb2Fu''tW9z'"));
    FacturaConLinea(100002, QStringLiteral("NumeroFacturaAnterior = 100001"));
    TKRMQuery &r = Registro(100002, 100001);
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_EQ(Columna(r, "FirmaFacturaAnterior"), QStringLiteral("Zmlyb2Fu'tW9z"));
    // No stored document, so no number from one: the XML below has to derive series and number
    // from the invoice number. 100001 gives series "1" and number "00001".
    EXPECT_EQ(Columna(r, "NumFacturaAnteriorXML"), QString());
    const QString xml = Documento(100002);
    // The comparison also fixes the order of the children, which matters to a schema that declares
    // them as a sequence.
    EXPECT_EQ(Hijos(xml, QStringLiteral("EncadenamientoFacturaAnterior")),
              (QStringList{QStringLiteral("SerieFacturaAnterior"), QStringLiteral("NumFacturaAnterior"),
                           QStringLiteral("FechaExpedicionFacturaAnterior"), QStringLiteral("SignatureValueFirmaFacturaAnterior")}));
    // The number without its series, the series by the number.
    EXPECT_EQ(Texto(xml, QStringLiteral("SerieFacturaAnterior")), QStringLiteral("1"));
    EXPECT_EQ(Texto(xml, QStringLiteral("NumFacturaAnterior")), QStringLiteral("00001"));
    EXPECT_EQ(Texto(xml, QStringLiteral("FechaExpedicionFacturaAnterior")), QStringLiteral("01-03-2025"));
    EXPECT_EQ(Texto(xml, QStringLiteral("SignatureValueFirmaFacturaAnterior")), QStringLiteral("Zmlyb2Fu'tW9z"));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);
}

TEST_P(EncadenamientoTicketBAI, AnteriorDeLaMismaEmpresaConDocumentoGuardado)
{
    FacturaConLinea(100001, QStringLiteral("Fecha = '2025-03-01', FirmaFactura = 'firma1'"));
    FacturaConLinea(100002, QStringLiteral("NumeroFacturaAnterior = 100001"));
    // The stored values differ on purpose from what 100001 would give, "1" and "00001", so the
    // checks show that the stored document wins over the derived values.
    DocumentoGuardado(QString(), 100001, QStringLiteral("7"), QStringLiteral("2025-0001"));
    TKRMQuery &r = Registro(100002, 100001);
    EXPECT_EQ(Columna(r, "SerieFacturaAnteriorXML"), QStringLiteral("7"));
    EXPECT_EQ(Columna(r, "NumFacturaAnteriorXML"), QStringLiteral("2025-0001"));
    const QString xml = Documento(100002);
    EXPECT_EQ(Texto(xml, QStringLiteral("SerieFacturaAnterior")), QStringLiteral("7"));
    EXPECT_EQ(Texto(xml, QStringLiteral("NumFacturaAnterior")), QStringLiteral("2025-0001"));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);

    // A series that is not a number greater than 0 is left out, the number kept.
    Ejecutar(QStringLiteral("DELETE FROM BLOBTAB"));
    DocumentoGuardado(QString(), 100001, QStringLiteral("A"), QStringLiteral("0001"));
    // The same invoice is generated again; only the stored document of the previous one has
    // changed.
    const QString sinSerie = Documento(100002);
    EXPECT_FALSE(sinSerie.contains(QStringLiteral("<SerieFacturaAnterior>"))) << qPrintable(sinSerie);
    EXPECT_EQ(Texto(sinSerie, QStringLiteral("NumFacturaAnterior")), QStringLiteral("0001"));
}

TEST_P(EncadenamientoTicketBAI, AnteriorDeTerceros)
{
    // For a third party's invoice the auxiliary number takes the place of the invoice's own. It
    // goes out whole, "100009" and not "00009", while the series is still taken from it as "1".
    FacturaConLinea(100001, QStringLiteral("Fecha = '2025-03-01', FirmaFactura = 'firma1', EsFacturaTerceros = 'SI', "
                                           "NumeroFacturaAuxiliar = '100009'"));
    FacturaConLinea(100002, QStringLiteral("NumeroFacturaAnterior = 100001"));
    const QString xml = Documento(100002);
    EXPECT_EQ(Texto(xml, QStringLiteral("NumFacturaAnterior")), QStringLiteral("100009"));
    EXPECT_EQ(Texto(xml, QStringLiteral("SerieFacturaAnterior")), QStringLiteral("1"));

    // An auxiliary number that is not a number has series 0, which is left out.
    Ejecutar(QStringLiteral("UPDATE FACTURA SET NumeroFacturaAuxiliar = 'F-7' WHERE NumeroFactura = 100001"));
    const QString letras = Documento(100002);
    EXPECT_EQ(Texto(letras, QStringLiteral("NumFacturaAnterior")), QStringLiteral("F-7"));
    EXPECT_FALSE(letras.contains(QStringLiteral("<SerieFacturaAnterior>"))) << qPrintable(letras);
}

// The previous invoice is another company's of the same behaviour: its date, signature and
// stored series and number, read through that company's database name; a company of the group
// without a database is skipped.
TEST_P(EncadenamientoTicketBAI, AnteriorEnOtraEmpresaDelMismoComportamiento)
{
    // An ASSERT inside a helper only leaves the helper, so the test has to look for the failure
    // itself before going on.
    Grupo(3, 2);
    if (HasFatalFailure()) return;
    EjecutarEnEmpresa(3, QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, Cambio, FirmaFactura, NumeroFacturaAuxiliar) "
                                        "VALUES (100005, '2025-02-27', 1, 1, 'firma''3', '')"));
    // The first argument names the database that gets the document; the tests of a single company
    // pass it empty.
    DocumentoGuardado(nucleo->DatabaseNameEmpresa(3), 100005, QStringLiteral("1"), QStringLiteral("00005"));
    FacturaConLinea(100006, QStringLiteral("NumeroFacturaAnterior = 100005"));

    // Invoice 100005 exists only in company 3, so a signature in this record can only have come
    // from the search through the group.
    TKRMQuery &r = Registro(100006, 100005);
    ASSERT_TRUE(r.Active());
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_EQ(Columna(r, "NumeroFactura"), QStringLiteral("100006"));
    EXPECT_EQ(Columna(r, "FirmaFacturaAnterior"), QStringLiteral("firma'3"));
    EXPECT_EQ(Columna(r, "SerieFacturaAnteriorXML"), QStringLiteral("1"));
    EXPECT_EQ(Columna(r, "NumFacturaAnteriorXML"), QStringLiteral("00005"));
    // The column is read as a date and formatted here, so the check does not depend on how each
    // engine writes dates as text.
    EXPECT_EQ(FormatearFecha(QStringLiteral("-"), r.FindField(QStringLiteral("FechaFacturaAnterior"))->AsDateTime()), QStringLiteral("27-02-2025"));

    const QString xml = Documento(100006);
    EXPECT_EQ(Texto(xml, QStringLiteral("SerieFacturaAnterior")), QStringLiteral("1"));
    EXPECT_EQ(Texto(xml, QStringLiteral("NumFacturaAnterior")), QStringLiteral("00005"));
    EXPECT_EQ(Texto(xml, QStringLiteral("FechaExpedicionFacturaAnterior")), QStringLiteral("27-02-2025"));
    EXPECT_EQ(Texto(xml, QStringLiteral("SignatureValueFirmaFacturaAnterior")), QStringLiteral("firma'3"));
    EXPECT_EQ(ErroresEsquema(xml), QString()) << qPrintable(xml);

}

// Outside a group the previous invoice is only sought in the active company.
TEST_P(EncadenamientoTicketBAI, SinComportamientoNoSeBuscaEnOtraEmpresa)
{
    Grupo(3, 2);
    if (HasFatalFailure()) return;
    // Only company 1 leaves the group. Company 3 still has the signed invoice 100005, so finding
    // it would mean that the search had gone past the active company.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE EMPRESA SET Comportamiento = '' WHERE Codigo = 1"));
    EjecutarEnEmpresa(3, QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente, Cambio, FirmaFactura) "
                                        "VALUES (100005, '2025-02-27', 1, 1, 'firma3')"));
    FacturaConLinea(100006, QStringLiteral("NumeroFacturaAnterior = 100005"));
    EXPECT_EQ(Columna(Registro(100006, 100005), "FirmaFacturaAnterior"), QString());
    EXPECT_FALSE(Documento(100006).contains(QStringLiteral("EncadenamientoFacturaAnterior")));
}

// A plain TEST: the function is static and reads a file, so it needs neither the fixture nor a
// database and runs once, not for each engine.
TEST(SerieYNumeroFacturaAnterior, DeLaCabeceraDelDocumentoGuardado)
{
    QTemporaryDir dir;
    const auto leer = [&](const QByteArray &contenido) {
        const QString ruta = dir.filePath(QStringLiteral("tbai.xml"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
        f.close();
        // Both start as "x", so an empty result proves that the function cleared them and did not
        // just leave them alone.
        QString serie = QStringLiteral("x"), numero = QStringLiteral("x");
        TMDTicketBAI::LeerSerieYNumeroFacturaAnterior(ruta, serie, numero);
        return serie + u'|' + numero;
    };
    // The first invoice header's; the corrected invoices' series and numbers come after it.
    EXPECT_EQ(leer("<T:TicketBai><Sujetos><NIF>1</NIF></Sujetos><Factura><CabeceraFactura><SerieFactura>A&amp;B</SerieFactura>"
                   "<NumFactura>0012</NumFactura><FacturasRectificadasSustituidas><SerieFactura>Z</SerieFactura>"
                   "<NumFactura>9</NumFactura></FacturasRectificadasSustituidas></CabeceraFactura></Factura></T:TicketBai>"),
              QStringLiteral("A&B|0012"));
    // A header without a series gives an empty series and keeps the number.
    EXPECT_EQ(leer("<CabeceraFactura><NumFactura>77</NumFactura></CabeceraFactura>"), QStringLiteral("|77"));
    // The same element outside CabeceraFactura does not count, so both come back empty.
    EXPECT_EQ(leer("<Factura><NumFactura>77</NumFactura></Factura>"), QStringLiteral("|"));
    QString serie = QStringLiteral("x"), numero = QStringLiteral("x");
    TMDTicketBAI::LeerSerieYNumeroFacturaAnterior(QString(), serie, numero);
    // An empty path, and below it a file that does not exist, give two empty values and no error
    // to handle.
    EXPECT_EQ(serie + u'|' + numero, QStringLiteral("|"));
    TMDTicketBAI::LeerSerieYNumeroFacturaAnterior(dir.filePath(QStringLiteral("no-existe.xml")), serie, numero);
    EXPECT_EQ(serie + u'|' + numero, QStringLiteral("|"));
}

// This covers the TEST_P cases of the fixture; the plain TEST above runs without it.
KRM_ON_EVERY_ENGINE(EncadenamientoTicketBAI);
