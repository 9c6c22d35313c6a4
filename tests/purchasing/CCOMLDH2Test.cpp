// The approved-articles listing: one document per supplier with approved articles, the
// certificate blocks in the order of the certificate lines, a supplier without certificates,
// a range without approved articles, the checks of the selection and the presets.
#include "ListadosHomologacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/Edit.h"
#include "platform/ui/StatusBar.h"
#include "purchasing/CCOMLDH2.h"

#include <QPointer>

namespace {

// Fixture for TfCCOMLDH2. A test seeds suppliers, certificates and approved articles and opens the
// form with Abrir. It then either reads the rows through CapturarFilas and a preview run, or calls
// Listar and looks for texts in the PDF. The form is held here, so its deletion is left to the
// next Abrir or to TearDown.
class ListadoArticulosHomologados : public ListadosHomologacion
{
protected:
    void SetUp() override
    {
        ListadosHomologacion::SetUp();
        // A skip or a fatal failure in the base SetUp does not leave this function by itself;
        // without the return, Formato would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Formato(QStringLiteral("H2"), QStringLiteral("Homologacion 2"), {QStringLiteral("Nombre")},
                {QStringLiteral("CodigoArticulo"), QStringLiteral("Descripcion")});
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp too; forma is null then and the delete
        // does nothing. The form is a child of the application object, so without this line it
        // would outlive its test.
        delete forma.data();
        // The hook is reached through the class and outlives the fixture, while the lambda stored
        // in it holds this fixture's pointer. Left set, a preview in a later test would write into
        // a destroyed object.
        TfGENELIMP::AlPrevisualizar() = nullptr;
        FormulariosCompras::TearDown();
        CarpetaTemporal = carpetaAnterior;
    }

    // One form at a time: a second call destroys the first, so a reference returned earlier must
    // not be used after it.
    TfCCOMLDH2 &Abrir()
    {
        delete forma.data();
        forma = new TfCCOMLDH2(QCoreApplication::instance());
        return *forma;
    }

    // The rows the listing hands to the engine: each document as "name=value" of the columns
    // asked, and each line as its columns joined by "|".
    void CapturarFilas(const QStringList &columnas)
    {
        // The lists are emptied when the hook is installed, not when it runs: two previews after a
        // single call would pile up their rows.
        documentos.clear();
        lineas.clear();
        // The column names are captured by value because the lambda runs later, inside the
        // preview, when the caller's temporary list no longer exists.
        TfGENELIMP::AlPrevisualizar() = [this, columnas](TfGENELIMP &m) {
            for (m.Temporal->First(); !m.Temporal->Eof(); m.Temporal->Next()) {
                QStringList d;
                for (const QString &c : columnas) d << c + u'=' + m.Temporal->FieldByName(c)->AsString();
                documentos << d.join(u'|');
                // The lines follow their document through the master link.
                for (m.LTemporal->First(); !m.LTemporal->Eof(); m.LTemporal->Next()) {
                    QStringList l;
                    for (const char *c : {"CodigoProveedor", "Linea", "LineaMemo", "CodigoArticulo", "Descripcion"})
                        l << m.LTemporal->FieldByName(QLatin1String(c))->AsString();
                    lineas << l.join(u'|');
                }
            }
        };
    }

    // lineas is one flat list over the documents; the supplier code that starts each entry tells
    // which document it belongs to.
    QStringList documentos, lineas;
    // QPointer turns null when the form is deleted, so the deletes in Abrir and TearDown cannot
    // hit the same form twice.
    QPointer<TfCCOMLDH2> forma;
};

} // namespace

TEST_F(ListadoArticulosHomologados, UnDocumentoPorProveedorConArticulosHomologados)
{
    Proveedor(1, QStringLiteral("Aceros Norte"), QStringLiteral("SI"));
    Proveedor(2, QStringLiteral("Bobinas Sur"), QStringLiteral("SI"));
    // Supplier 3 gets a certificate below but no approved article: a certificate alone must not
    // give it a document.
    Proveedor(3, QStringLiteral("Sin Articulos"), QStringLiteral("SI"));
    // The certificates written out of order: the blocks follow their lines.
    Certificado(1, 2, QStringLiteral("Ambiental"), QStringLiteral("ISO14001"), QStringLiteral("2025-02-01"),
                QStringLiteral("2026-02-01"));
    Certificado(1, 1, QStringLiteral("Calidad"), QStringLiteral("ISO9001"), QStringLiteral("2024-01-01"), QString());
    Certificado(3, 1, QStringLiteral("Calidad"), QStringLiteral("ISO9001"), QStringLiteral("2024-01-01"), QString());
    ArticuloHomologado(1, 1, QStringLiteral("TORNILLO"), QStringLiteral("2024-03-01"));
    ArticuloHomologado(1, 2, QStringLiteral("TUERCA"), QStringLiteral("2023-05-01"));
    ArticuloHomologado(2, 1, QStringLiteral("BOBINA"), QStringLiteral("2025-01-01"));

    TfCCOMLDH2 &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Artículos Homologados por Proveedor"));
    Capturar(f, QStringLiteral("fCCOMLDH2"));
    CapturarFilas({QStringLiteral("CodigoProveedor"), QStringLiteral("Nombre"), QStringLiteral("Homologado"),
                   QStringLiteral("TiposHomologacion"), QStringLiteral("TiposCertificado"),
                   QStringLiteral("FechasRevision"), QStringLiteral("DatosHomologacion"),
                   QStringLiteral("FHomologacionInicial")});
    // With the preview checked the run goes through the hook set by CapturarFilas, which fills
    // documentos and lineas for the comparisons below.
    f.VisualizacionPrevia->SetChecked(true);
    f.pbListarClick(nullptr);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'\n').toStdString();
    // Certificate 1 has no review date, so its block keeps an empty line and the date 01/02/2026
    // stays on the second line, level with ISO14001. FHomologacionInicial is the earliest date
    // among the supplier's articles: of 2024-03-01 and 2023-05-01, supplier 1 shows 01/05/2023.
    EXPECT_EQ(documentos,
              (QStringList{QStringLiteral("CodigoProveedor=1|Nombre=Aceros Norte|Homologado=SI|TiposHomologacion=Calidad\r\n"
                                          "Ambiental\r\n|TiposCertificado=ISO9001\r\nISO14001\r\n|FechasRevision=\r\n"
                                          "01/02/2026\r\n|DatosHomologacion=NivelHomologacion=Alto|FHomologacionInicial=01/05/2023"),
                           // A supplier without certificates: empty blocks.
                           QStringLiteral("CodigoProveedor=2|Nombre=Bobinas Sur|Homologado=SI|TiposHomologacion=|"
                                          "TiposCertificado=|FechasRevision=|DatosHomologacion=NivelHomologacion=Alto|"
                                          "FHomologacionInicial=01/01/2025")}));
    // The fields are supplier, line, memo line, article and description; the numbering of the
    // lines starts again at 1 with supplier 2.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("1|1|0|TORNILLO|Pieza TORNILLO"), QStringLiteral("1|2|0|TUERCA|Pieza TUERCA"),
                                   QStringLiteral("2|1|0|BOBINA|Pieza BOBINA")}));

    // The same run to a PDF: every supplier's document with its articles.
    Listar(f);
    const QString texto = TextoPdf();
    for (const char *t : {"Aceros Norte", "TORNILLO Pieza TORNILLO", "TUERCA", "Bobinas Sur", "BOBINA"})
        EXPECT_TRUE(texto.contains(QLatin1String(t))) << t << " in " << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Sin Articulos")));
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
}

TEST_F(ListadoArticulosHomologados, OpcionesYRangoSinArticulosHomologados)
{
    Proveedor(1, QStringLiteral("Aprobado"), QStringLiteral("SI"));
    Proveedor(2, QStringLiteral("Rechazado"), QStringLiteral("NO"));
    Proveedor(3, QStringLiteral("Pendiente"), QString());
    Proveedor(9, QStringLiteral("Vacio"), QStringLiteral("SI"));
    // Supplier 9 stays without articles, so the range 4-9 holds a supplier and still has nothing
    // to list.
    for (int p = 1; p <= 3; ++p) ArticuloHomologado(p, 1, QStringLiteral("ART%1").arg(p), QStringLiteral("2024-01-01"));
    struct Caso
    {
        bool homologados, noHomologados;
        const char *desde, *hasta;
        QStringList listados; // empty: nothing to list
    };
    const QStringList todos = {QStringLiteral("Aprobado"), QStringLiteral("Rechazado"), QStringLiteral("Pendiente")};
    // A supplier marked SI needs the first box and one marked NO the second. Supplier 3, with an
    // empty mark, is listed when both are checked. In the last case supplier 1 has an article but
    // is marked SI, so asking for the others alone leaves the range 1-1 empty.
    const Caso casos[] = {
        {true, false, "0", "999999999", {todos[0]}},
        {false, true, "0", "999999999", {todos[1]}},
        {true, true, "0", "999999999", todos},
        {true, true, "2", "3", {todos[1], todos[2]}},
        // Suppliers without approved articles only.
        {true, true, "4", "9", {}},
        {false, true, "1", "1", {}},
    };
    // The same form serves all the cases, so each one sets both boxes and both ends of the range;
    // a value not set would carry over from the case before.
    TfCCOMLDH2 &f = Abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2 %3-%4").arg(c.homologados).arg(c.noHomologados).arg(c.desde, c.hasta).toStdString());
        f.Homologados->SetChecked(c.homologados);
        f.NoHomologados->SetChecked(c.noHomologados);
        f.DesdeProveedor->SetText(QLatin1String(c.desde));
        f.HastaProveedor->SetText(QLatin1String(c.hasta));
        Listar(f);
        if (c.listados.isEmpty()) {
            EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No hay datos para listar!")});
            // The cases before expect a printed listing, so this also requires that no file of
            // theirs is left at destino.
            EXPECT_FALSE(QFile::exists(destino));
            continue;
        }
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'\n').toStdString();
        const QString texto = TextoPdf();
        // Comparing the two results checks both directions: a listed supplier must appear and an
        // unlisted one must not.
        for (const QString &t : todos) EXPECT_EQ(texto.contains(t), c.listados.contains(t)) << t.toStdString();
    }
}

TEST_F(ListadoArticulosHomologados, UnaSeleccionIncorrectaAvisaYNoImprime)
{
    Proveedor(1, QStringLiteral("Aprobado"), QStringLiteral("SI"));
    ArticuloHomologado(1, 1, QStringLiteral("ART"), QStringLiteral("2024-01-01"));
    struct Caso
    {
        const char *desde, *hasta;
        bool opciones;
        QStringList avisos;
    };
    // The limits have to be plain numbers: a letter, an SQL condition after a number and an empty
    // text are refused. The warnings are expected in this order, the boxes before the ranges.
    const Caso casos[] = {
        {"x", "5", true, {QStringLiteral("¡El valor de Desde Proveedor es incorrecto! Repita por favor.")}},
        {"1", "1 OR 1=1", true, {QStringLiteral("¡El valor de Hasta Proveedor es incorrecto! Repita por favor.")}},
        // Both boxes clear: warned, and the ranges are still checked.
        {"1", "", false,
         {QStringLiteral("¡Debe de seleccionar alguna de las opciones!"),
          QStringLiteral("¡El valor de Hasta Proveedor es incorrecto! Repita por favor.")}},
        {"0", "9", false, {QStringLiteral("¡Debe de seleccionar alguna de las opciones!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.hasta);
        // A new form for each case, so that what one case typed cannot cause a warning in the
        // next.
        TfCCOMLDH2 &f = Abrir();
        f.DesdeProveedor->SetText(QLatin1String(c.desde));
        f.HastaProveedor->SetText(QLatin1String(c.hasta));
        // Just one box is written; the warning expected when it is clear relies on NoHomologados
        // being clear in a newly opened form.
        f.Homologados->SetChecked(c.opciones);
        Listar(f);
        EXPECT_EQ(Textos(), c.avisos);
        EXPECT_FALSE(QFile::exists(destino));
    }
}

TEST_F(ListadoArticulosHomologados, LosValoresDelMaestroSeUsanUnaVez)
{
    // The presets are globals read while the form is constructed, so they have to be set before
    // Abrir.
    ListadoArticulosHomologadosDesdeProveedor = 25;
    ListadoArticulosHomologadosHastaProveedor = 25;
    TfCCOMLDH2 &f = Abrir();
    EXPECT_EQ(f.DesdeProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(f.HastaProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(ListadoArticulosHomologadosDesdeProveedor, 0);
    EXPECT_EQ(ListadoArticulosHomologadosHastaProveedor, 0);
    // This destroys the first form, so f is not used from here on. With the presets back at 0, the
    // new form shows the whole range instead of 0 to 0.
    TfCCOMLDH2 &otra = Abrir();
    EXPECT_EQ(otra.DesdeProveedor->Text(), QStringLiteral("0"));
    EXPECT_EQ(otra.HastaProveedor->Text(), QStringLiteral("999999999"));
}
