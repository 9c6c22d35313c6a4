// The valuation proposal of a work order and its import into a delivery note in one unit of
// work, closing the order afterwards; and the lines of an article's components. On the embedded
// engine and on a PostgreSQL site (under scripts/pg_cluster; without a cluster those runs skip
// themselves).
#include "FactalbaPrueba.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/rtl/FormatFloat.h"
#include "sales/Factpvot.h"

namespace {

// Runs the work-order proposal and its import into note 7 against a seeded order 120, once per
// engine. SetUp leaves the order with one material line and one time entry. Some tests compute the
// dialog's rows directly through Propuesta; the import tests open the note with Abrir and call the
// form's handler. There the record picker, the modal hook and the queue in respuestas play the
// user, so they must be set before the handler runs. Results are then read back with SQL and from
// dialogos, the list of messages shown.
class OrdenesTrabajo : public LineasAlbaranMotores
{
protected:
    void SetUp() override
    {
        LineasAlbaranMotores::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // tested again here; otherwise the statements below would run without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("DELETE FROM PARAFABR"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFABR (IdRegistro, PrecioHoraMO, TarifaPTrabajoEnAlbaran, IncluirGastosEnCostes) VALUES "
                                "(1, 30, 'Por Defecto', 'NO')"));
        // These margins feed the expected rows: material 10 at 25 % sells at 12.5, labour 30 at 10
        // % sells at 33.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET MargenBeneficioMaterial = 25, MargenBeneficioManoObra = 10, "
                                "MargenBeneficioExternos = 12.5"));
        // The row was changed by SQL behind the parameters table, so the table is reread for the
        // proposal to see the new margins.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 10 WHERE Codigo = 'A'"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Descripcion, CodigoArticulo, Cantidad, PrecioVenta, Situacion, "
                                "PrecioKilometro) VALUES (120, 'Reparación', 'B', 1, 0, 'Abierta', 0.5)"));
        Ejecutar(QStringLiteral("INSERT INTO PARTMATF (NumeroParte, NumeroOrden, Unidad, CodigoArticulo, Descripcion, Cantidad) VALUES "
                                "(1, 120, '1', 'A', 'Tornillo', 2)"));
        // Eight hours with an amount of 180.5, which is not 8 x 30 = 240; a labour cost of 30 in
        // the proposal therefore comes from PrecioHoraMO and not from this amount.
        Ejecutar(QStringLiteral("INSERT INTO PARTEF (NumeroOrden, Unidad, CodigoOperario, Fecha, Hora, Tiempo, Importe) VALUES "
                                "(120, '10', 1, '2026-11-01', '1899-12-30 08:00:00', 8, 180.5)"));
    }
    QStringList TablasMas() const override
    {
        return {QStringLiteral("PARAFABR"), QStringLiteral("PARTEF"), QStringLiteral("PARTMATF"), QStringLiteral("LENTRADA"),
                QStringLiteral("COMPONEN"), QStringLiteral("ARTICULO")};
    }
    void TearDown() override
    {
        // The modal hook is static and outlives the test, while some tests give it lambdas that
        // capture their locals or the fixture; it is cleared before those can be called after
        // their end.
        TForm::AlMostrarModal() = nullptr;
        LineasAlbaranMotores::TearDown();
    }

    // Builds the dialog without showing it and fills in the order, customer and currency before
    // calculating. With a rate of 1 the expected amounts need no conversion. The caller owns the
    // form.
    std::unique_ptr<TfFactpvot> Propuesta(int orden = 120)
    {
        auto p = std::make_unique<TfFactpvot>();
        p->EditNumeroOrden->SetText(QString::number(orden));
        p->CodigoCliente = 5;
        p->CodigoMoneda = 1;
        p->CambioMoneda = 1;
        p->CalcularPropuesta();
        return p;
    }
    // Flattens the rows as line|description|quantity|cost|margin|sale price|amount. It walks
    // Temporal to its end, so a caller that edits a row afterwards has to position the cursor
    // again.
    static QStringList FilasPropuesta(TfFactpvot &p)
    {
        QStringList f;
        for (p.Temporal->First(); !p.Temporal->Eof(); p.Temporal->Next()) {
            // QString::number keeps six significant digits by default, so a price of 102.09375 is
            // compared as 102.094.
            const auto n = [&](const char *c) { return QString::number(p.Temporal->FieldByName(QString::fromLatin1(c))->AsFloat()); };
            f << p.Temporal->FieldByName(QStringLiteral("Linea"))->AsString() + u'|'
                     + p.Temporal->FieldByName(QStringLiteral("Descripcion"))->AsString().trimmed() + u'|' + n("Cantidad") + u'|' + n("PrecioCoste")
                     + u'|' + n("PorcentajeMargen") + u'|' + n("PrecioVenta") + u'|' + n("Importe");
        }
        return f;
    }
    QStringList Consulta(const QString &sql) { return Filas(nucleo->Database, sql); }
    // 7,5 hours of labour at 30,55 an hour with a margin of 12,5 %: 257,77 on the note.
    void ManoDeObraConDecimales()
    {
        Ejecutar(QStringLiteral("UPDATE PARAFABR SET PrecioHoraMO = 30.55"));
        // 7.5 x 30.55 = 229.125, stored as 229.13.
        Ejecutar(QStringLiteral("UPDATE PARTEF SET Tiempo = 7.5, Importe = 229.13"));
        // With this margin the hour sells at 30.55 x 1.125 = 34.36875, and 7.5 hours give
        // 257.765625, rounded to 257.77.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET MargenBeneficioManoObra = 12.5"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }
    QStringList LineasNota()
    {
        // Numbers read back through Filas carry a decimal comma, as in "7,5|257,77", unlike the
        // points of FilasPropuesta.
        return Consulta(QStringLiteral("SELECT Linea, Descripcion, Cantidad, Importe FROM LALBARAN WHERE NumeroAlbaran = 7 ORDER BY Linea"));
    }
    // The notes that bill order 120, as its row lists them.
    QString NotasOrden() { return Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 120")).replace(QStringLiteral("\r\n"), QStringLiteral(" ")); }
    // The import of order 120 with the dialog accepted as proposed.
    void Importar()
    {
        // Stands in for the search window and returns the key of order 120, so the import goes
        // straight on to the proposal.
        fGENEINIC->BuscarRegistro = [](const QString &, int, const QString &) { return Variant::fromArray({Variant(120)}); };
        TForm::AlMostrarModal() = [](TForm &f) { f.SetModalResult(TModalResult::mrOk); };
        forma->ImportarunaOrdendeTrabajo1Click(nullptr);
    }
};

// The tests below that are outside the anonymous namespace belong to the same suite and run on
// both engines too.
INSTANTIATE_TEST_SUITE_P(Motores, OrdenesTrabajo, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(OrdenesTrabajo, LaPropuestaValoraMaterialesYManoDeObra)
{
    auto p = Propuesta();
    // A title row, then a heading followed by its materials, then the labour in a single row that
    // carries its own figures: 2 x 12.5 = 25 and 8 x 33 = 264.
    EXPECT_EQ(FilasPropuesta(*p), (QStringList{QStringLiteral("1|Reparación|1|0|0|0|0"),
                                      QStringLiteral("2|-Lista de Materiales de la Orden Nº 120:|0|0|0|0|0"),
                                      QStringLiteral("3|Tornillo|2|10|25|12.5|25"),
                                      QStringLiteral("4|-Mano de Obra de la Orden Nº 120|8|30|10|33|264")}));
    // 25 of material plus 264 of labour.
    EXPECT_EQ(p->panSubtotal->Caption(), FormatFloat(PlantillasNumericas[0], 289));
    // Typing a sale price sets the margin.
    ASSERT_TRUE(p->Temporal->FindKey({Variant(3)}));
    p->Temporal->Edit();
    p->Temporal->FieldByName(QStringLiteral("PrecioVenta"))->SetAsFloat(15);
    p->Temporal->Post();
    // 15 over a cost of 10 is a margin of 50 %, and two units at 15 make 30.
    EXPECT_DOUBLE_EQ(p->Temporal->FieldByName(QStringLiteral("PorcentajeMargen"))->AsFloat(), 50);
    EXPECT_DOUBLE_EQ(p->Temporal->FieldByName(QStringLiteral("Importe"))->AsFloat(), 30);
    // Without labour its row goes; the rows keep their numbers in order.
    p->IncluirManoObra->setChecked(false);
    p->CalcularPropuesta();
    EXPECT_EQ(FilasPropuesta(*p).size(), 3);
    p->IncluirMateriales->setChecked(false);
    p->IncluirManoObra->setChecked(true);
    p->CalcularPropuesta();
    EXPECT_EQ(FilasPropuesta(*p), (QStringList{QStringLiteral("1|Reparación|1|0|0|0|0"),
                                      QStringLiteral("2|-Mano de Obra de la Orden Nº 120|8|30|10|33|264")}));
}

TEST_P(OrdenesTrabajo, UnaOrdenValoradaSoloSeFacturaPorSuPrecio)
{
    Ejecutar(QStringLiteral("UPDATE ORDENF SET PrecioVenta = 100"));
    auto p = Propuesta();
    const QStringList f = FilasPropuesta(*p);
    ASSERT_EQ(f.size(), 4);
    // The order's own price of 100 goes on the title row. Materials and labour keep their
    // quantities but carry no cost, margin or price, so the work is not charged twice.
    EXPECT_EQ(f[0], QStringLiteral("1|Reparación|1|0|0|100|100"));
    EXPECT_EQ(f[2], QStringLiteral("3|Tornillo|2|0|0|0|0"));
    EXPECT_EQ(f[3], QStringLiteral("4|-Mano de Obra de la Orden Nº 120|8|0|0|0|0"));
}

TEST_P(OrdenesTrabajo, PartesSinTiempoDanCosteCero)
{
    Ejecutar(QStringLiteral("UPDATE PARAFABR SET TarifaPTrabajoEnAlbaran = 'Media'"));
    Ejecutar(QStringLiteral("UPDATE PARTEF SET Tiempo = 0"));
    auto p = Propuesta();
    // The entry has no hours but still carries its amount of 180.5, so an hourly cost cannot be
    // had by dividing one by the other. The row stays, with cost 0 and its 10 % margin.
    EXPECT_EQ(FilasPropuesta(*p).value(3), QStringLiteral("4|-Mano de Obra de la Orden Nº 120|0|0|10|0|0"));
}

TEST_P(OrdenesTrabajo, LosTrabajosExternosSonLosDeSusUnidades)
{
    // The second line belongs to order 1200, whose reference also begins with "UE:120"; the slash
    // after the number is what tells the two apart.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Destino, Descripcion, Cantidad, Importe) VALUES "
                            "(1, 1, 'UE:120/5', 'Pintura', 2, 181.5), (1, 2, 'UE:1200/5', 'Otra orden', 1, 99)"));
    auto p = Propuesta();
    const QStringList f = FilasPropuesta(*p);
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[4], QStringLiteral("5|-Lista de Trabajos de la Orden Nº 120:|0|0|0|0|0"));
    // The unit cost is the line's amount over its quantity, 181.5 / 2 = 90.75. With 12.5 % it
    // becomes 102.09375, and two units make 204.1875, rounded to 204.19.
    EXPECT_EQ(f[5], QStringLiteral("6|Pintura|2|90.75|12.5|102.094|204.19"));
}

TEST_P(OrdenesTrabajo, ImportarEscribeLasLineasYDespuesCierraLaOrden)
{
    Abrir();
    // The date offered is the note's.
    respuestas = {QStringLiteral("SI")};
    Importar();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT Linea, Descripcion, Importe FROM LALBARAN WHERE NumeroAlbaran = 7 ORDER BY Linea")).size(), 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Situacion FROM ORDENF WHERE NumeroOrden = 120")), QStringLiteral("Cerrada"));
    const QString final = Valor(QStringLiteral("SELECT FechaFinal FROM ORDENF WHERE NumeroOrden = 120"));
    // The column is compared by its beginning, so a time after the date does not matter.
    EXPECT_TRUE(final.startsWith(QLatin1String("02/11/2026"))) << final.toStdString() << dialogos.join(u'\n').toStdString();
    // The valued lines are linked to the order.
    const QString notas = Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 120"));
    // A link reads note/line: 7/3 is the material and 7/4 the labour, the two rows with an amount.
    EXPECT_TRUE(notas.contains(QLatin1String("7/3"))) << notas.toStdString();
    EXPECT_TRUE(notas.contains(QLatin1String("7/4"))) << notas.toStdString();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|¿Desea terminar la Orden 120?")));
}

TEST_P(OrdenesTrabajo, UnaOrdenCerradaPideConfirmacion)
{
    Ejecutar(QStringLiteral("UPDATE ORDENF SET Situacion = 'Cerrada'"));
    Abrir();
    respuestas = {QStringLiteral("NO")};
    Importar();
    // The whole list is compared, so a further question, such as the one about finishing the
    // order, would fail the test as well.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|La orden está cerrada. ¿Está seguro de que desea continuar?")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 0);
}

TEST_P(OrdenesTrabajo, UnaFilaRechazadaDeshaceLaImportacion)
{
    Abrir();
    int posteos = 0;
    // The form's own handler is copied before it is replaced and is called from the new one, so
    // the first two lines are posted with their normal processing.
    const auto anterior = forma->Table2->BeforePost;
    forma->Table2->BeforePost = [&](TDataSet *d) {
        // Two lines are already posted when the third is refused, so the count of 0 below shows
        // that they were undone and not merely never written.
        if (++posteos == 3) throw std::runtime_error("Fila rechazada");
        if (anterior) anterior(d);
    };
    respuestas = {QStringLiteral("SI")};
    Importar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Situacion FROM ORDENF WHERE NumeroOrden = 120")), QStringLiteral("Abierta"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|Imposible grabar el registro. Motivo: Fila rechazada"))) << dialogos.join(u'\n').toStdString();
    // A "SI" was waiting in the queue, yet the question about finishing the order must not be
    // reached when the lines have failed.
    EXPECT_FALSE(dialogos.join(u'\n').contains(QLatin1String("terminar")));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ORDENF WHERE NumeroOrden = 120")).isEmpty());
}

TEST_P(OrdenesTrabajo, UnaReferenciaQueNoEsNumeroNoEscribeNada)
{
    Abrir();
    TForm::AlMostrarModal() = [](TForm &f) {
        // The cast holds because the proposal is the modal form this import shows; a different
        // dialog on this path would need a check of its type first.
        auto &p = static_cast<TfFactpvot &>(f);
        p.Temporal->First();
        p.Temporal->Edit();
        p.Temporal->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetReadOnly(false);
        // Replaces the order reference of the title row with one whose number contains a letter
        // and a quote. The field is read-only in the dialog, hence the change of its state just
        // before.
        p.Temporal->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(QStringLiteral("OT:12x'"));
        p.Temporal->Post();
        f.SetModalResult(TModalResult::mrOk);
    };
    // The picker is set by hand because Importar would replace the modal hook above with its own.
    fGENEINIC->BuscarRegistro = [](const QString &, int, const QString &) { return Variant::fromArray({Variant(120)}); };
    forma->ImportarunaOrdendeTrabajo1Click(nullptr);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 0);
    EXPECT_EQ(dialogos.filter(QStringLiteral("Imposible grabar el registro. Motivo:")).size(), 1);
}

TEST_P(OrdenesTrabajo, LosComponentesDelArticuloSonLineas)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('C', 'Arandela', 'Normal')"));
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad) VALUES "
                            "('B', '', 1, 'A', 2), ('B', '', 2, 'C', 0.5), ('B', '', 3, 'ECO', 1.25)"));
    Abrir();
    Agregar(1, QStringLiteral("B"), 4);
    Agregar(2, QStringLiteral("A"), 3);
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    forma->pbAgregar2_ComponentesClick(nullptr);
    // Each component quantity is multiplied by the line's: 4 x 2 = 8, 4 x 0.5 = 2 and 4 x 1.25 =
    // 5. They go after the two existing lines, in sequence order.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoArticulo, Cantidad FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea > 2 ORDER BY Linea")),
              (QStringList{QStringLiteral("A|8"), QStringLiteral("C|2"), QStringLiteral("ECO|5")}));
    // An article without components adds nothing.
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(2)}));
    forma->pbAgregar2_ComponentesClick(nullptr);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 5);
}

TEST_P(OrdenesTrabajo, ElMenuDeLineasImporta)
{
    Abrir();
    EXPECT_EQ(forma->ImportarunaOrdendeTrabajo1->Caption(), QStringLiteral("&Importar una Orden de Trabajo"));
    EXPECT_EQ(forma->pbAgregar2_Componentes->toolTip(), QStringLiteral("Agregar líneas con los Componentes del Artículo de la línea indicada"));
    QString titulo;
    fGENEINIC->BuscarRegistro = [](const QString &, int, const QString &) { return Variant::fromArray({Variant(120)}); };
    TForm::AlMostrarModal() = [&](TForm &f) {
        titulo = f.windowTitle();
        f.SetModalResult(TModalResult::mrCancel);
    };
    // Goes through the menu item and not the handler, so the test also fails if the two are not
    // connected. The cancelled dialog ends the import once its title has been noted.
    forma->ImportarunaOrdendeTrabajo1->Click();
    EXPECT_EQ(titulo, QStringLiteral("Propuesta de valoración"));
}

} // namespace

// Another workstation bills order 120 on note 9 and closes it while the proposal is on screen:
// the import asks as for a closed order, outside its unit of work; "NO" leaves note 7 as it was,
// "SI" writes the four lines and asks nothing about closing an order that is closed already.
TEST_P(OrdenesTrabajo, UnaOrdenCerradaEntretantoPideConfirmacion)
{
    ManoDeObraConDecimales();
    Abrir();
    fGENEINIC->BuscarRegistro = [](const QString &, int, const QString &) { return Variant::fromArray({Variant(120)}); };
    for (const char *respuesta : {"NO", "SI"}) {
        SCOPED_TRACE(respuesta);
        // Each pass starts from an open order with no notes, since the one before left it closed
        // and linked.
        Ejecutar(QStringLiteral("UPDATE ORDENF SET Situacion = 'Abierta', NumeroAlbaran = '' WHERE NumeroOrden = 120"));
        TForm::AlMostrarModal() = [this](TForm &f) {
            // Runs while the dialog is up, after the order was chosen as open. The import can
            // notice the change only by reading the row again once the dialog is accepted.
            OtroPuesto(QStringLiteral("UPDATE ORDENF SET Situacion = 'Cerrada', NumeroAlbaran = '9/1' WHERE NumeroOrden = 120"));
            f.SetModalResult(TModalResult::mrOk);
        };
        dialogos.clear();
        respuestas = {QString::fromLatin1(respuesta)};
        forma->ImportarunaOrdendeTrabajo1Click(nullptr);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|La orden está cerrada. ¿Está seguro de que desea continuar?")})
            << dialogos.join(u'\n').toStdString();
        EXPECT_FALSE(TransaccionEnCurso);
        EXPECT_FALSE(ErrorEnTransaccion);
        if (QLatin1String(respuesta) == QLatin1String("NO")) {
            EXPECT_TRUE(LineasNota().isEmpty());
            // The other note's link must survive a refusal.
            EXPECT_EQ(NotasOrden(), QStringLiteral("9/1"));
            continue;
        }
        EXPECT_EQ(LineasNota(), (QStringList{QStringLiteral("1|Reparación|1|0"), QStringLiteral("2|-Lista de Materiales de la Orden Nº 120:|0|0"),
                                             QStringLiteral("3|Tornillo|2|25"), QStringLiteral("4|-Mano de Obra de la Orden Nº 120|7,5|257,77")}));
        // The new links are added after 9/1 and do not replace it; the space is the line break
        // that NotasOrden turns into one.
        EXPECT_TRUE(NotasOrden().startsWith(QLatin1String("9/1 "))) << NotasOrden().toStdString();
        EXPECT_TRUE(NotasOrden().contains(QLatin1String("7/4"))) << NotasOrden().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT Situacion FROM ORDENF WHERE NumeroOrden = 120")), QStringLiteral("Cerrada"));
    }
}

// While the import writes, the order's row is held: another workstation's locking read of it
// is not granted until the unit of work ends. An order still open is billed as before and the
// closing question follows the lines.
TEST_P(OrdenesTrabajo, LaOrdenQuedaRetenidaMientrasSeEscribenSusLineas)
{
    ManoDeObraConDecimales();
    Abrir();
    int posteos = 0;
    bool retenida = false;
    const auto anterior = forma->Table2->BeforePost;
    forma->Table2->BeforePost = [&](TDataSet *d) {
        // Probes at the first line's post, when the import is inside its unit of work and has not
        // finished writing.
        if (++posteos == 1) {
            const auto otro = ConexionOtroPuesto();
            try {
                // The zero timeout makes a held row fail at once. Both connections are driven from
                // this same thread, so a read that waited would keep the import from ever
                // releasing the row.
                otro->Execute(QStringLiteral("SET LOCK_TIMEOUT 0 BEGIN TRAN SELECT Situacion FROM ORDENF WITH (UPDLOCK, HOLDLOCK) "
                                             "WHERE NumeroOrden = 120"));
            } catch (const std::exception &) {
                retenida = true;
            }
        }
        if (anterior) anterior(d);
    };
    // Declining to finish the order leaves it "Abierta", so the check at the end is not altered by
    // a closing.
    respuestas = {QStringLiteral("NO")};
    Importar();
    EXPECT_TRUE(retenida);
    EXPECT_EQ(LineasNota().value(3), QStringLiteral("4|-Mano de Obra de la Orden Nº 120|7,5|257,77"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea terminar la Orden 120?")}) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Situacion FROM ORDENF WHERE NumeroOrden = 120")), QStringLiteral("Abierta"));
    // Free once the lines are written.
    const auto otro = ConexionOtroPuesto();
    // The probe ends with its own ROLLBACK so that it does not keep the row it has just locked.
    EXPECT_NO_THROW(otro->Execute(QStringLiteral("SET LOCK_TIMEOUT 0 BEGIN TRAN SELECT Situacion FROM ORDENF WITH (UPDLOCK, HOLDLOCK) "
                                                 "WHERE NumeroOrden = 120 ROLLBACK")));
}

// The close of the order refused (another workstation holds its row past the wait): the
// server's reason is told and the lines written stay.
TEST_P(OrdenesTrabajo, UnCierreRechazadoSeAvisaYLasLineasQuedan)
{
    Abrir();
    std::unique_ptr<TADOConnection> otro;
    // The usual responder is kept so that it can still take the "SI" from the queue after the row
    // has been locked.
    const auto responderBase = responder;
    responder = [&](TfGENEMENS &m) {
        // The question appears between the writing of the lines and the closing, which is the
        // moment the row has to be taken. Testing otro makes this happen once.
        if (!otro && MensajeTexto.startsWith(QStringLiteral("¿Desea terminar la Orden"))) {
            // Shortens this connection's own wait to 100 ms, so the refused closing comes back
            // quickly.
            Ejecutar(QStringLiteral("SET LOCK_TIMEOUT 100"));
            otro = ConexionOtroPuesto();
            // The transaction is left open on purpose: the row stays held until the ROLLBACK
            // below, and the description written is the one it already had.
            otro->Execute(QStringLiteral("BEGIN TRAN UPDATE ORDENF SET Descripcion = 'Reparación' WHERE NumeroOrden = 120"));
        }
        return responderBase(m);
    };
    respuestas = {QStringLiteral("SI")};
    Importar();
    // Without this the next line would use a null connection if the question had not been asked.
    ASSERT_TRUE(otro);
    otro->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(dialogos.filter(QStringLiteral("Imposible grabar el registro. Motivo: ")),
              QStringList{QStringLiteral("A|Imposible grabar el registro. Motivo: Lock request time out period exceeded.")})
        << dialogos.join(u'\n').toStdString();
    // The four lines were completed before the closing was tried, so its failure does not undo
    // them.
    EXPECT_EQ(LineasNota().size(), 4);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Situacion FROM ORDENF WHERE NumeroOrden = 120")), QStringLiteral("Abierta"));
    EXPECT_FALSE(TransaccionEnCurso);
}

// The order deleted by another workstation after it was chosen: nothing is written.
TEST_P(OrdenesTrabajo, UnaOrdenEliminadaEntretantoNoSeImporta)
{
    Abrir();
    fGENEINIC->BuscarRegistro = [](const QString &, int, const QString &) { return Variant::fromArray({Variant(120)}); };
    TForm::AlMostrarModal() = [this](TForm &f) {
        // The row goes while the proposal is on screen, so its lines are already calculated when
        // the import finds the order missing.
        OtroPuesto(QStringLiteral("DELETE FROM ORDENF WHERE NumeroOrden = 120"));
        f.SetModalResult(TModalResult::mrOk);
    };
    forma->ImportarunaOrdendeTrabajo1Click(nullptr);
    // A single message, with no general save error beside it: the missing order is detected before
    // a line is posted.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe la Orden de Trabajo!")}) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(LineasNota().isEmpty());
    EXPECT_FALSE(TransaccionEnCurso);
}
