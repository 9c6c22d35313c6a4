// What the three listing dialogs share, shown on them: the initial ranges and the short year,
// one run at a time, a run that fails leaves the dialog usable, the checks of the ranges, the
// memo of restrictions on the first page only, the printing date left out on request and no
// page without data.
#include "ListadosPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/RestriccionesListado.h"
#include "platform/rtl/StrConvert.h"
#include "supplier_offers/OPQRLANA.h"
#include "supplier_offers/OPROLANA.h"
#include "supplier_offers/OPROLOFE.h"
#include "supplier_offers/OPROLSOL.h"

namespace {

// Drives the listing dialogs through the fixture's two ways of running them: Imprimir, which
// returns the text of the printed pages, and Previsualizar, which hands the open preview window to
// a callback. Most tests use the comparison dialog on a small request and then check the pages,
// the messages in `dialogos` and the state the dialog is left in. Some tests change globals that
// the listings read, such as the kernel form or the printing date switch, and these have to be
// back to normal before the next test.
class ListadoRangos : public Listados
{
protected:
    // The caller gets a reference but need not delete it: the base TearDown deletes the listing
    // dialogs that are still top-level widgets. A test may delete one earlier, as the loop over
    // wrong ranges does.
    template<typename T> T &Abrir()
    {
        auto *f = new T(QCoreApplication::instance());
        return *f;
    }
    // A request of this year with one line per article, and no offers.
    void SolicitudConLineas(int numero, int lineas)
    {
        // The request must come first: LineaSolicitud copies date, supplier and reference from its
        // row with INSERT ... SELECT, and would insert nothing without it.
        Solicitud(numero, EsteAnio(QStringLiteral("03-10")), 56, QStringLiteral("OBRA-1"));
        // The line number is padded to three digits, A001 to A090, so that the text order of the
        // articles is also their numeric order. The quantity equals the line number.
        for (int l = 1; l <= lineas; ++l) LineaSolicitud(numero, l, QStringLiteral("A%1").arg(l, 3, 10, QChar(u'0')), l);
    }
};

TEST_F(ListadoRangos, ElAnioCortoSonLasDosUltimasCifrasLeidasComoEntero)
{
    const struct
    {
        // The year is taken modulo 100 and written without a leading zero: 2005 gives "5" and 2000
        // gives "0".
        int anio;
        const char *corto;
    } casos[] = {{2026, "26"}, {2005, "5"}, {2000, "0"}, {1999, "99"}, {2010, "10"}};
    for (const auto &c : casos)
        EXPECT_EQ(TListadoRangos::AnioCorto(EncodeDate(c.anio, 6, 15)), QString::fromLatin1(c.corto)) << c.anio;
    // In 2005 the dialog's dates read 1/1/5 and 31/12/5, and read back as that year.
    const QString desde = QStringLiteral("1/1/") + TListadoRangos::AnioCorto(EncodeDate(2005, 6, 15));
    EXPECT_EQ(desde, QStringLiteral("1/1/5"));
    EXPECT_EQ(YearOf(StrToDate(desde)), 2005);
}

TEST_F(ListadoRangos, ValoresInicialesDeLosTresDialogos)
{
    auto &sol = Abrir<TfOPROLSOL>();
    auto &ofe = Abrir<TfOPROLOFE>();
    auto &ana = Abrir<TfOPROLANA>();
    EXPECT_EQ(sol.windowTitle(), QStringLiteral("Listado de Solicitudes de Oferta a Proveedor"));
    EXPECT_EQ(ofe.windowTitle(), QStringLiteral("Listado de Ofertas de Proveedor"));
    EXPECT_EQ(ana.windowTitle(), QStringLiteral("Listado Análisis Comparativo de Ofertas"));
    // `corto` is worked out by the fixture from today's date, not by AnioCorto, so the two
    // calculations check each other.
    const QString desde = QStringLiteral("1/1/") + corto, hasta = QStringLiteral("31/12/") + corto;
    const struct
    {
        TEdit *edit;
        QString texto;
        // The upper bounds fill their field: nine nines for numbers, 30 or 20 letters z for texts.
        // The ranges of deadline, delivery and validity start with an empty lower bound, while
        // those of request and offer dates start on 1 January.
        int largo;
    } casos[] = {
        {sol.DesdeSolicitud, QStringLiteral("0"), 9},          {sol.HastaSolicitud, QStringLiteral("999999999"), 9},
        {sol.DesdeFechaSolicitud, desde, 10},                  {sol.HastaFechaSolicitud, hasta, 10},
        {sol.DesdeFechaLimite, QString(), 10},                 {sol.HastaFechaLimite, hasta, 10},
        {sol.DesdeArticulo, QString(), 30},                    {sol.HastaArticulo, QString(30, u'z'), 30},
        {sol.DesdeFechaEntrega, QString(), 10},                {sol.HastaFechaEntrega, hasta, 10},
        {sol.DesdeNuestraReferencia, QString(), 20},           {sol.HastaNuestraReferencia, QString(20, u'z'), 20},
        {ofe.DesdeOferta, QStringLiteral("0"), 9},             {ofe.HastaProveedor, QStringLiteral("999999999"), 9},
        {ofe.DesdeFechaOferta, desde, 10},                     {ofe.DesdeFechaValidez, QString(), 10},
        {ofe.HastaFechaValidez, hasta, 10},                    {ana.DesdeFechaOferta, desde, 10},
        {ana.DesdeFechaLimite, QString(), 10},                 {ana.HastaFechaValidez, hasta, 10},
        {ana.DesdeFechaValidez, QString(), 10},                {ana.HastaOferta, QStringLiteral("999999999"), 9},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(c.edit->text(), c.texto) << c.edit->objectName().toStdString();
        EXPECT_EQ(c.edit->maxLength(), c.largo) << c.edit->objectName().toStdString();
    }
    EXPECT_TRUE(sol.PorSolicitud->isChecked());
    EXPECT_TRUE(sol.Pendientes->isChecked() && sol.Terminadas->isChecked());
    EXPECT_TRUE(ofe.PorOferta->isChecked() && ofe.SinValorar->isChecked());
    EXPECT_TRUE(ofe.Ofertadas->isChecked());
    EXPECT_FALSE(ofe.Aceptadas->isChecked() || ofe.Denegadas->isChecked());
    EXPECT_TRUE(ana.Ofertadas->isChecked() && ana.SinValorar->isChecked());
    // The casts give the braced list a single element type; with three different pointer types it
    // would not compile.
    for (TListadoRangos *f : {static_cast<TListadoRangos *>(&sol), static_cast<TListadoRangos *>(&ofe),
                              static_cast<TListadoRangos *>(&ana)}) {
        EXPECT_FALSE(f->Listando);
        EXPECT_TRUE(f->GruposAnalisisSeleccionados.isEmpty());
        EXPECT_TRUE(f->VisualizacionPrevia->isChecked());
        EXPECT_EQ(f->pbRangoGruposAnalisis->text(), QStringLiteral("Desde-Hasta Grupo de Análisis"));
        EXPECT_EQ(f->pbListar->toolTip(), QStringLiteral("Listar por impresora o visualizar en pantalla"));
        EXPECT_EQ(f->pbSalir->toolTip(), QStringLiteral("Salir sin listar"));
    }
}

// The callback runs while the first pbListarClick is still waiting for its preview window, so it
// sees the dialog in the middle of a run.
TEST_F(ListadoRangos, DuranteUnaEjecucionListarNoHaceNadaYNoSePuedeCerrar)
{
    SolicitudConLineas(1, 2);
    auto &f = Abrir<TfOPROLANA>();
    // Becomes null if closing deletes the dialog, which lets the test stop before it touches a
    // dangling reference.
    QPointer<TfOPROLANA> vivo(&f);
    // Both start with the value that fails, so a callback that never ran cannot pass for a good
    // result.
    bool listando = false, cerrado = true;
    QString estado;
    int ventanas = 0;
    const QStringList paginas = Previsualizar(f, [&](TfGENEPREV &) {
        listando = f.Listando;
        estado = f.StatusBar1->SimpleText();
        // A second "&Listar" starts nothing: no second preview window appears.
        f.pbListarClick(f.pbListar);
        for (QWidget *w : QApplication::topLevelWidgets()) ventanas += qobject_cast<TfGENEPREV *>(w) ? 1 : 0;
        // Close must answer false here, and true after the run has ended.
        cerrado = f.Close();
    });
    // One page also proves that the preview window did open, because Previsualizar returns an
    // empty list otherwise.
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(listando);
    EXPECT_EQ(estado, QStringLiteral("Creando informe..."));
    EXPECT_EQ(ventanas, 1);
    EXPECT_FALSE(cerrado);
    ASSERT_TRUE(vivo);
    // Once the preview has closed the run is over and everything is back.
    EXPECT_FALSE(f.Listando);
    EXPECT_TRUE(f.StatusBar1->SimpleText().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f.Close());
}

TEST_F(ListadoRangos, UnErrorDentroDelInformeTambienDejaElDialogoUsable)
{
    SolicitudConLineas(1, 1);
    auto &f = Abrir<TfOPROLANA>();
    // Without the kernel form the work table cannot be made: the report's creation raises.
    TfGENEINIC *kernel = fGENEINIC;
    fGENEINIC = nullptr;
    const QStringList paginas = Imprimir(f);
    // Put back before anything is checked, because the second run further down needs the kernel
    // form.
    fGENEINIC = kernel;
    EXPECT_TRUE(paginas.isEmpty());
    EXPECT_FALSE(f.Listando);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The failure must reach the user as a message, not just end the run.
    EXPECT_FALSE(dialogos.isEmpty());
    // The same dialog, not a new one, prints its page once the cause is gone.
    EXPECT_EQ(Imprimir(f).size(), 1);
    EXPECT_TRUE(f.Close());
}

TEST_F(ListadoRangos, RangosIncorrectosAvisanYNoListan)
{
    SolicitudConLineas(1, 1);
    const struct
    {
        // Object name of the edit to spoil. It must match a child of the dialog exactly, because
        // the result of findChild is used without a check.
        const char *edit;
        // Numbers must be whole, so "1.5" fails like "abc". Dates must exist in day/month order:
        // 31/2/26 has no such day, and 1/13/26, valid if read month first, has month 13.
        const char *texto;
        const char *aviso;
    } casos[] = {
        {"DesdeSolicitud", "abc", "¡El valor de Desde Solicitud es incorrecto! Repita por favor."},
        {"HastaSolicitud", "1.5", "¡El valor de Hasta Solicitud es incorrecto! Repita por favor."},
        {"DesdeProveedor", "1;DELETE", "¡El valor de Desde Proveedor es incorrecto! Repita por favor."},
        {"DesdeFechaSolicitud", "31/2/26", "¡La fecha de Desde Fecha Solicitud es incorrecta! Repita por favor."},
        {"HastaFechaOferta", "xx", "¡La fecha de Hasta Fecha Oferta es incorrecta! Repita por favor."},
        {"DesdeFechaLimite", "32/1/26", "¡La fecha de Desde Fecha Limite es incorrecta! Repita por favor."},
        {"HastaFechaValidez", "1/13/26", "¡La fecha de Hasta Fecha Validez es incorrecta! Repita por favor."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.edit);
        auto &f = Abrir<TfOPROLANA>();
        f.findChild<TEdit *>(QString::fromLatin1(c.edit))->setText(QString::fromUtf8(c.texto));
        // Mostrado searches every recorded message, so earlier ones have to go for the match to
        // belong to this run.
        dialogos.clear();
        EXPECT_TRUE(Imprimir(f).isEmpty());
        EXPECT_TRUE(Mostrado(QString::fromUtf8(c.aviso))) << dialogos.join(u'\n').toStdString();
        EXPECT_FALSE(f.Listando);
        // Each case gets a fresh dialog, so the only wrong field is the one under test.
        delete &f;
    }
    // Checked once after the loop: none of the cases may have started a print job.
    EXPECT_TRUE(trabajos.empty());
}

TEST_F(ListadoRangos, SinFilasNoHayPaginaYSeAvisa)
{
    SolicitudConLineas(1, 1);
    auto &f = Abrir<TfOPROLANA>();
    // A lower bound above the upper one.
    f.DesdeSolicitud->setText(QStringLiteral("5"));
    f.HastaSolicitud->setText(QStringLiteral("2"));
    // Request 1 exists but lies outside the range 5 to 2, so the emptiness comes from the bounds
    // and not from a lack of data.
    EXPECT_TRUE(Imprimir(f).isEmpty());
    EXPECT_TRUE(Mostrado(QStringLiteral("No existen datos para listar"))) << dialogos.join(u'\n').toStdString();
    // Without this the notice of the printed run would satisfy the check of the previewed one.
    dialogos.clear();
    EXPECT_TRUE(Previsualizar(f).isEmpty());
    EXPECT_TRUE(Mostrado(QStringLiteral("No existen datos para listar")));
}

TEST_F(ListadoRangos, FechaDeImpresionDesactivadaDejaElNumeroDePagina)
{
    SolicitudConLineas(1, 1);
    auto &f = Abrir<TfOPROLANA>();
    QStringList paginas = Imprimir(f);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Impreso el")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1")));
    // The dialog is already open and has printed once, so the switch has to take effect on the
    // next run. The base TearDown clears it.
    DesactivarFechaHoraEnListados = QStringLiteral("SI");
    paginas = Imprimir(f);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Impreso el")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1")));
}

TEST_F(ListadoRangos, ElMemoDeRestriccionesSoloEnLaPrimeraPagina)
{
    // Ninety lines are enough to need a second page, without which the check of the later pages
    // would have nothing to look at.
    SolicitudConLineas(1, 90);
    auto &f = Abrir<TfOPROLANA>();
    // Accepted lines are added to the offered ones, ticked from the start. The valuation below
    // replaces "Sin valorar", which is why that caption must be missing from the memo.
    f.Aceptadas->setChecked(true);
    f.EnMonedaBase->setChecked(true);
    // "NO": no memo.
    QStringList paginas = Previsualizar(f);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_FALSE(paginas.join(u'\n').contains(QStringLiteral("RESTRICCIONES")));
    Parametro(QStringLiteral("ListarRestricciones"), QStringLiteral("SI"));
    paginas = Previsualizar(f);
    ASSERT_GE(paginas.size(), 2);
    // Every field appears as caption, colon, value and comma. An empty bound keeps its place,
    // hence "Desde Fecha Limite: , " with nothing between.
    const QString esperado = QStringLiteral("RESTRICCIONES Y OPCIONES DEL LISTADO: Desde Solicitud: 0, Hasta Solicitud: "
                                            "999999999, Desde Fecha Solicitud: 1/1/")
                             + corto + QStringLiteral(", Hasta Fecha Solicitud: 31/12/") + corto
                             + QStringLiteral(", Desde Fecha Limite: , Hasta Fecha Limite: 31/12/") + corto
                             + QStringLiteral(", Desde Oferta: 0, ");
    QString memo;
    // A previewed page holds one printed text per line, so the memo is the line that begins with
    // its heading. If there is none, `memo` stays empty and the next check fails.
    for (const QString &t : paginas[0].split(u'\n'))
        if (t.startsWith(QLatin1String("RESTRICCIONES"))) memo = t;
    EXPECT_TRUE(memo.startsWith(esperado)) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Hasta Articulo: ") + QString(30, u'z') + QStringLiteral(", ")));
    // The ticked boxes and the chosen valuation by caption; the preview box never.
    EXPECT_TRUE(memo.contains(QStringLiteral("Ofertadas, Aceptadas, En Moneda Base, ")));
    EXPECT_FALSE(memo.contains(QStringLiteral("Denegadas")));
    EXPECT_FALSE(memo.contains(QStringLiteral("Sin valorar")));
    EXPECT_FALSE(memo.contains(QStringLiteral("Visualización Previa")));
    // Starts at the second page, index 1, as the first one has the memo.
    for (int i = 1; i < paginas.size(); ++i) EXPECT_FALSE(paginas[i].contains(QStringLiteral("RESTRICCIONES"))) << i;
}

TEST_F(ListadoRangos, ElMemoDescribeLosGruposDeAnalisisDeEstaEjecucion)
{
    SolicitudConLineas(1, 1);
    Parametro(QStringLiteral("ListarRestricciones"), QStringLiteral("SI"));
    // A selection made in another window is not this run's.
    RangoGruposAnalisisListado = QStringLiteral("Familia|F1|F9");
    // Opened after the global is set, so the leftover selection is there from the dialog's
    // creation through the whole run.
    auto &f = Abrir<TfOPROLANA>();
    QStringList paginas = Previsualizar(f);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Desde Familia")));
    // Passes a selection directly, as name, lower and upper value separated by "|": "Zona|Z1|Z2"
    // has to become "Desde Zona: Z1, Hasta Zona: Z2, " at the end of the memo.
    const QString memo = TextoRestriccionesListado(&f, QStringLiteral("Zona|Z1|Z2"));
    EXPECT_TRUE(memo.endsWith(QStringLiteral("Desde Zona: Z1, Hasta Zona: Z2, "))) << memo.toStdString();
    // The global outlives the fixture, so it is emptied for the tests that follow.
    RangoGruposAnalisisListado.clear();
}

TEST_F(ListadoRangos, LosDialogosSeVenEnterosYSuVistaPreviaTienePagina)
{
    SolicitudConLineas(1, 3);
    // With KRM_CAPTURAS set, the dialogs and the preview are saved there as PNG files.
    const QString capturas = qEnvironmentVariable("KRM_CAPTURAS");
    // The order matters: the third entry is cast back to the comparison dialog further down.
    std::vector<TListadoRangos *> formularios{&Abrir<TfOPROLSOL>(), &Abrir<TfOPROLOFE>(), &Abrir<TfOPROLANA>()};
    for (TListadoRangos *f : formularios) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->show();
        // Lets the pending show and layout events run, so that positions and sizes are final when
        // measured.
        QCoreApplication::processEvents();
        // Every control lies inside the window, the buttons and the status bar included.
        for (QWidget *w : f->findChildren<QWidget *>()) {
            // Hidden controls have no place to check, and child windows such as popups have their
            // own frame outside the dialog.
            if (!w->isVisible() || w->isWindow()) continue;
            // Controls may sit inside panels, so their corner is translated to the dialog's
            // coordinates before the comparison.
            const QRect r(w->mapTo(f, QPoint(0, 0)), w->size());
            EXPECT_TRUE(f->rect().contains(r)) << w->objectName().toStdString();
        }
        const QImage imagen = f->grab().toImage();
        EXPECT_FALSE(imagen.isNull());
        if (!capturas.isEmpty()) imagen.save(capturas + u'/' + f->objectName() + QStringLiteral(".png"));
    }
    auto &ana = *static_cast<TfOPROLANA *>(formularios[2]);
    QImage pagina;
    Previsualizar(ana, [&](TfGENEPREV &v) {
        v.resize(1100, 800);
        v.show();
        QCoreApplication::processEvents();
        // Taken inside the callback, because Previsualizar closes the window as soon as it
        // returns.
        pagina = v.grab().toImage();
    });
    // Still null if no preview window opened, so this also covers a run that showed nothing.
    ASSERT_FALSE(pagina.isNull());
    if (!capturas.isEmpty()) pagina.save(capturas + QStringLiteral("/fOPQRLANA_vista_previa.png"));
}

} // namespace
