// The approved-supplier listing: one document of certificates with the supplier's name once per
// run of its certificates, the revision-date and approval filters, the status bar during and
// after the run, the checks of the selection and the presets of the supplier master.
#include "ListadosHomologacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/StatusBar.h"
#include "purchasing/CCOMLDH1.h"

#include <QDate>
#include <QPointer>

namespace {

// Fixture for the listing form. It adds two pieces of state to its base: the year that the date
// helpers count from, and the form under test. The output path and the captured messages come from
// the base fixtures.
class ListadoProveedoresHomologados : public ListadosHomologacion
{
protected:
    void SetUp() override
    {
        ListadosHomologacion::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked again here before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // The form proposes dates of the current year, so the test data follows the clock instead
        // of using a fixed year.
        anio = QDate::currentDate().year();
        // Print format H1 is the one the form is expected to preselect. Its three fields are the
        // words the tests later look for in the PDF text.
        Formato(QStringLiteral("H1"), QStringLiteral("Homologacion"), {},
                {QStringLiteral("NombreProveedor"), QStringLiteral("TipoHomologacion"), QStringLiteral("TipoCertificado")});
    }
    void TearDown() override
    {
        delete forma.data();
        // The preview hook is static and one test stores a lambda in it that refers to its own
        // locals. Left in place, it would reach the next test with dangling references.
        TfGENELIMP::AlPrevisualizar() = nullptr;
        FormulariosCompras::TearDown();
        CarpetaTemporal = carpetaAnterior;
    }

    // Opens a fresh form and destroys the previous one, so a reference obtained from an earlier
    // call must not be used after calling this again.
    TfCCOMLDH1 &Abrir()
    {
        delete forma.data();
        forma = new TfCCOMLDH1(QCoreApplication::instance());
        return *forma;
    }
    // A date of the current year (or of the years after it) as the certificates store it.
    QString Fecha(int mes, int dia, int anios = 0) const
    {
        // Takes month before day, the reverse of Tecleada. The year offset may be negative, as in
        // the test that needs a certificate from three years ago.
        return QDate(anio + anios, mes, dia).toString(QStringLiteral("yyyy-MM-dd"));
    }
    // A date of the current year (or of the years after it) as typed, with two-digit year.
    QString Tecleada(int dia, int mes, int anios = 0) const
    {
        // Day and month are not padded but the year is, to two digits: 1 January 2026 gives
        // 1/1/26, and a year ending in 5 gives 05. This must match the text the form itself shows,
        // because the defaults are compared as strings.
        return QStringLiteral("%1/%2/%3").arg(dia).arg(mes).arg((anio + anios) % 100, 2, 10, QLatin1Char('0'));
    }

    int anio = 0;
    // A QPointer turns null if the form is destroyed elsewhere, so the deletes in Abrir and
    // TearDown cannot free it twice.
    QPointer<TfCCOMLDH1> forma;
};

} // namespace

TEST_F(ListadoProveedoresHomologados, ElNombreDelProveedorSaleUnaVezPorTandaDeCertificados)
{
    Proveedor(1, QStringLiteral("Aceros Norte"), QStringLiteral("SI"));
    Proveedor(2, QStringLiteral("Bobinas Sur"), QStringLiteral("SI"));
    // Three certificates in a row for supplier 1, dated 1 to 3 March. Its name must still appear a
    // single time, while each certificate keeps its own line.
    for (int linea = 1; linea <= 3; ++linea)
        Certificado(1, linea, QStringLiteral("Calidad%1").arg(linea), QStringLiteral("ISO%1").arg(linea), Fecha(3, linea), QString());
    Certificado(2, 1, QStringLiteral("Medioambiente"), QStringLiteral("ISO14001"), Fecha(4, 1), QString());

    TfCCOMLDH1 &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Listado de Proveedores Homologados"));
    EXPECT_EQ(f.EditFormatoImpreso->KeyValue().toString(), QStringLiteral("H1"));
    EXPECT_EQ(f.DesdeProveedor->Text(), QStringLiteral("0"));
    EXPECT_EQ(f.HastaProveedor->Text(), QStringLiteral("999999999"));
    EXPECT_EQ(f.DesdeFechaHomologacion->Text(), Tecleada(1, 1));
    EXPECT_EQ(f.HastaFechaHomologacion->Text(), Tecleada(31, 12));
    // The lower revision date starts empty on purpose: with just the upper date filled in,
    // certificates that were never revised are listed too.
    EXPECT_TRUE(f.DesdeFechaRevision->Text().isEmpty());
    EXPECT_EQ(f.HastaFechaRevision->Text(), Tecleada(31, 12));
    Capturar(f, QStringLiteral("fCCOMLDH1"));
    Listar(f);
    EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'\n').toStdString();
    const QString texto = TextoPdf();
    EXPECT_EQ(texto.count(QStringLiteral("Aceros Norte")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Bobinas Sur")), 1) << texto.toStdString();
    for (const char *t : {"Calidad1 ISO1", "Calidad2 ISO2", "Calidad3 ISO3", "Medioambiente ISO14001"})
        EXPECT_TRUE(texto.contains(QLatin1String(t))) << t << " in " << texto.toStdString();
    // Once the run ends, the status text is cleared and the flag released; otherwise the form
    // would refuse to close or list again.
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    EXPECT_FALSE(f.Listando);
}

TEST_F(ListadoProveedoresHomologados, LaBarraDeEstadoDiceCreandoInformeMientrasSeCrea)
{
    Proveedor(1, QStringLiteral("Aceros Norte"), QStringLiteral("SI"));
    Certificado(1, 1, QStringLiteral("Calidad"), QStringLiteral("ISO"), Fecha(3, 1), QString());
    TfCCOMLDH1 &f = Abrir();
    QString durante;
    bool listando = false;
    // The hook fires while pbListarClick is still running, so it sees the state in the middle of
    // the run. If it were never called, both variables would keep their initial values and the
    // checks below would fail.
    TfGENELIMP::AlPrevisualizar() = [&](TfGENELIMP &) {
        durante = f.StatusBar1->SimpleText();
        listando = f.Listando;
    };
    f.VisualizacionPrevia->SetChecked(true);
    f.pbListarClick(nullptr);
    EXPECT_EQ(durante, QStringLiteral("Creando informe..."));
    EXPECT_TRUE(listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    EXPECT_FALSE(f.Listando);
}

TEST_F(ListadoProveedoresHomologados, FiltrosDeFechaDeRevision)
{
    Proveedor(1, QStringLiteral("Aceros Norte"), QStringLiteral("SI"));
    // The three certificates share an approval date inside the default range, so the revision date
    // alone decides which are listed: none, 1 June of this year, and 1 February of the next.
    Certificado(1, 1, QStringLiteral("T"), QStringLiteral("SinRevision"), Fecha(2, 1), QString());
    Certificado(1, 2, QStringLiteral("T"), QStringLiteral("RevisadoJunio"), Fecha(2, 1), Fecha(6, 1));
    Certificado(1, 3, QStringLiteral("T"), QStringLiteral("RevisadoLuego"), Fecha(2, 1), Fecha(2, 1, 1));
    struct Caso
    {
        QString desde, hasta;
        QStringList listados;
    };
    const QStringList todos = {QStringLiteral("SinRevision"), QStringLiteral("RevisadoJunio"), QStringLiteral("RevisadoLuego")};
    // With a lower date, never-revised certificates drop out. From 1 January with no upper limit,
    // June and next February remain; from 1 July to the end of next year, June falls out as well.
    const Caso casos[] = {
        // Only the upper date (the default): never revised, or revised up to it.
        {QString(), Tecleada(31, 12), {todos[0], todos[1]}},
        // Neither: only the certificates never revised.
        {QString(), QString(), {todos[0]}},
        {Tecleada(1, 1), QString(), {todos[1], todos[2]}},
        {Tecleada(1, 7), Tecleada(31, 12, 1), {todos[2]}},
    };
    TfCCOMLDH1 &f = Abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.desde + u'-' + c.hasta).toStdString());
        // The form is reused between cases, so both fields are written each time, even when empty.
        f.DesdeFechaRevision->SetText(c.desde);
        f.HastaFechaRevision->SetText(c.hasta);
        Listar(f);
        EXPECT_TRUE(Textos().isEmpty()) << Textos().join(u'\n').toStdString();
        const QString texto = TextoPdf();
        // Checks absence as well as presence. This works because no certificate name is contained
        // in another.
        for (const QString &t : todos) EXPECT_EQ(texto.contains(t), c.listados.contains(t)) << t.toStdString();
    }
}

TEST_F(ListadoProveedoresHomologados, OpcionesDeProveedoresHomologadosYNoHomologados)
{
    Proveedor(1, QStringLiteral("Aprobado"), QStringLiteral("SI"));
    Proveedor(2, QStringLiteral("Rechazado"), QStringLiteral("NO"));
    Proveedor(3, QStringLiteral("Pendiente"), QString());
    // Same date and no revision for the three suppliers, so the default date filters let them
    // through and the approval mark decides.
    for (int p = 1; p <= 3; ++p) Certificado(p, 1, QStringLiteral("T"), QStringLiteral("C"), Fecha(5, 5), QString());
    struct Caso
    {
        bool homologados, noHomologados;
        QStringList listados;
    };
    const QStringList todos = {QStringLiteral("Aprobado"), QStringLiteral("Rechazado"), QStringLiteral("Pendiente")};
    const Caso casos[] = {
        {true, false, {todos[0]}},
        {false, true, {todos[1]}},
        // A supplier without the mark is listed only with both boxes.
        {true, true, todos},
    };
    TfCCOMLDH1 &f = Abrir();
    for (const Caso &c : casos) {
        // The trace number encodes the boxes: 10 is approved, 1 is not approved, 11 is both.
        SCOPED_TRACE(int(c.homologados) * 10 + int(c.noHomologados));
        f.Homologados->SetChecked(c.homologados);
        f.NoHomologados->SetChecked(c.noHomologados);
        Listar(f);
        const QString texto = TextoPdf();
        for (const QString &t : todos) EXPECT_EQ(texto.contains(t), c.listados.contains(t)) << t.toStdString();
    }
}

TEST_F(ListadoProveedoresHomologados, UnaSeleccionIncorrectaAvisaYNoImprime)
{
    Proveedor(1, QStringLiteral("Aceros Norte"), QStringLiteral("SI"));
    // A printable certificate exists, so a missing PDF is due to the rejected selection and not to
    // a lack of data.
    Certificado(1, 1, QStringLiteral("T"), QStringLiteral("C"), Fecha(5, 5), QString());
    struct Caso
    {
        const char *control;
        QString texto;
        QStringList avisos;
    };
    // Each case spoils one control and expects exactly one warning. 31/02/26 is well formed but is
    // no real date, and an empty upper approval date is refused although an empty revision date is
    // accepted.
    const Caso casos[] = {
        {"DesdeProveedor", QStringLiteral("abc"), {QStringLiteral("¡El valor de Desde Proveedor es incorrecto! Repita por favor.")}},
        {"HastaProveedor", QStringLiteral("1;DELETE"), {QStringLiteral("¡El valor de Hasta Proveedor es incorrecto! Repita por favor.")}},
        {"DesdeFechaHomologacion", QStringLiteral("31/02/26"),
         {QStringLiteral("¡La fecha de Desde Fecha Homologación es incorrecta! Repita por favor.")}},
        {"HastaFechaHomologacion", QString(),
         {QStringLiteral("¡La fecha de Hasta Fecha Homologación es incorrecta! Repita por favor.")}},
        {"DesdeFechaRevision", QStringLiteral("1/1/26'--"),
         {QStringLiteral("¡La fecha de Desde Fecha Revisión es incorrecta! Repita por favor.")}},
        {"HastaFechaRevision", QStringLiteral("x"), {QStringLiteral("¡La fecha de Hasta Fecha Revisión es incorrecta! Repita por favor.")}},
        {"Homologados", QString(), {QStringLiteral("¡Debe de seleccionar alguna de las opciones!")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.control);
        // A new form for each case, so the bad value of the previous one does not add a second
        // warning.
        TfCCOMLDH1 &f = Abrir();
        // The control name doubles as the object name for findChild. Homologados is a check box,
        // so it is handled apart; clearing it leaves neither option chosen.
        if (qstrcmp(c.control, "Homologados") == 0) f.Homologados->SetChecked(false);
        else f.findChild<TEdit *>(QLatin1String(c.control))->SetText(c.texto);
        Listar(f);
        EXPECT_EQ(Textos(), c.avisos);
        EXPECT_FALSE(QFile::exists(destino));
        EXPECT_FALSE(f.Listando);
    }
    // The SQL fragments typed above were treated as plain bad input: the table still has its row.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOPROV")), QStringLiteral("1"));
}

TEST_F(ListadoProveedoresHomologados, SinFormatoDelTipoSoloAvisa)
{
    // Changes the type of the format before the form opens, so the list of formats comes up empty.
    Ejecutar(QStringLiteral("UPDATE IMPRESO SET TipoDocumento = 'Homologacion 2'"));
    Proveedor(1, QStringLiteral("Aceros Norte"), QStringLiteral("SI"));
    Certificado(1, 1, QStringLiteral("T"), QStringLiteral("C"), Fecha(5, 5), QString());
    TfCCOMLDH1 &f = Abrir();
    EXPECT_EQ(f.EditFormatoImpreso->count(), 0);
    // Both checks warn before the listing gives up.
    f.Homologados->SetChecked(false);
    Listar(f);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¡Debe definir el Formato del Impreso"),
                                     QStringLiteral("¡Debe de seleccionar alguna de las opciones!")}));
    EXPECT_FALSE(QFile::exists(destino));
}

TEST_F(ListadoProveedoresHomologados, SinCertificadosEnLaSeleccionNoHayDatos)
{
    Proveedor(1, QStringLiteral("Aceros Norte"), QStringLiteral("SI"));
    // Approved three years ago, before the default lower limit of 1 January of this year.
    Certificado(1, 1, QStringLiteral("T"), QStringLiteral("C"), Fecha(5, 5, -3), QString());
    TfCCOMLDH1 &f = Abrir();
    Listar(f);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No hay datos para listar!")});
    EXPECT_FALSE(QFile::exists(destino));
}

TEST_F(ListadoProveedoresHomologados, LosValoresDelMaestroSeUsanUnaVez)
{
    // The presets are globals that must be set before the form is opened. No lower revision date
    // is preset, and that field is expected to stay empty.
    ListadoHomologadosDesdeProveedor = 25;
    ListadoHomologadosHastaProveedor = 25;
    ListadoHomologadosDesdeFechaHomologacion = EncodeDate(1900, 1, 1);
    ListadoHomologadosHastaFechaHomologacion = EncodeDate(9940, 12, 31);
    ListadoHomologadosHastaFechaRevision = EncodeDate(9940, 12, 31);
    TfCCOMLDH1 &f = Abrir();
    EXPECT_EQ(f.DesdeProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(f.HastaProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(f.DesdeFechaHomologacion->Text(), DateToStr(EncodeDate(1900, 1, 1)));
    EXPECT_EQ(f.HastaFechaHomologacion->Text(), DateToStr(EncodeDate(9940, 12, 31)));
    EXPECT_TRUE(f.DesdeFechaRevision->Text().isEmpty());
    EXPECT_EQ(f.HastaFechaRevision->Text(), DateToStr(EncodeDate(9940, 12, 31)));
    // Opening the form consumes the presets. Back at zero, they let the next form fall back to its
    // own defaults.
    EXPECT_EQ(ListadoHomologadosDesdeProveedor, 0);
    EXPECT_EQ(ListadoHomologadosHastaProveedor, 0);

    // This destroys the first form, so f is no longer valid from here on.
    TfCCOMLDH1 &otra = Abrir();
    EXPECT_EQ(otra.DesdeProveedor->Text(), QStringLiteral("0"));
    EXPECT_EQ(otra.HastaProveedor->Text(), QStringLiteral("999999999"));
    EXPECT_EQ(otra.DesdeFechaHomologacion->Text(), Tecleada(1, 1));
}

TEST_F(ListadoProveedoresHomologados, NoSeCierraMientrasLista)
{
    TfCCOMLDH1 &f = Abrir();
    TCloseAction accion = TCloseAction::caFree;
    // Sets the flag by hand to imitate a run in progress without printing anything.
    f.Listando = true;
    f.FormClose(&f, accion);
    EXPECT_EQ(accion, TCloseAction::caNone);
    // A second start while listing does nothing.
    f.pbListarClick(nullptr);
    // There are no certificates in this test, so a listing that really started would have warned
    // that there is no data.
    EXPECT_TRUE(Textos().isEmpty());
    f.Listando = false;
    // The action still holds caNone from the first call, so the form itself has to set caFree for
    // the check to pass.
    f.FormClose(&f, accion);
    EXPECT_EQ(accion, TCloseAction::caFree);
}
