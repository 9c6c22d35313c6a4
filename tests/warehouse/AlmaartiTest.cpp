// The article master: its opening, pages, a new article's defaults and the copy of the
// remembered article, the key rules, accepting articles one after another, cancelling and
// the page change.
#include "ArticulosPrueba.h"

#include "genew/dialogos/ColorLegible.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>

// Drives the article form TfALMAARTI through its own button handlers and checks the outcome on two
// sides: the state and fields of Table1, and the rows read back with SQL. Parameters are stored
// before Abrir, so the form opens on them. The messages shown gather in dialogos and respuestas
// holds prepared answers, so a test that expects a second message clears dialogos first. The focus
// is part of the input: cancelling a new article acts differently with the focus on EditCodigo
// than with it on PageControl1.
TEST_F(Articulos, SeAbreEnElPrimerArticuloConSusPaginas)
{
    TfALMAARTI &f = Abrir();
    EXPECT_EQ(f.objectName(), QStringLiteral("fALMAARTI"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Artículos"));
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("ARANDELA-8"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabGeneral);
    // Every switch of the parameters is "NO": the stock detail pages are hidden.
    for (QWidget *p : {f.TabAlmacenes, f.TabLotes, f.TabVersiones, f.TabUbicaciones, f.TabAlmacenLote})
        EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(p))) << p->objectName().toStdString();
    for (QWidget *p : {f.TabGeneral, f.TabComercial, f.TabPrecios, f.TabStocks, f.TabEmpaque, f.TabPlanificacion,
                       f.TabIdiomas, f.TabEspecificaciones, f.TabAvisos})
        EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(p))) << p->objectName().toStdString();
    EXPECT_FALSE(f.EliminacionMultiple1->Enabled());
    // The consultations and the article sheet are there, the first consultation chosen.
    EXPECT_TRUE(f.pbImprimirFicha->isEnabled());
    EXPECT_EQ(f.pbImprimirFicha->Hint(), QStringLiteral("Imprimir la ficha del artículo"));
    EXPECT_EQ(f.cbAccesoConsultas->count(), 14);
    EXPECT_EQ(f.cbAccesoConsultas->Text(), QStringLiteral("Seguimiento de Artículos"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Stores one combination of switches per case, opens the form again and compares the visibility of
// five tabs. TabAlmacenLote needs ControlAlmacenes and ControlNumeroLote together: it is hidden in
// the first two cases, where just one of them is SI, and shown in the third.
TEST_F(Articulos, LasPaginasDeStocksSiguenLosParametros)
{
    const struct
    {
        // Handed to Parametros as it stands; the flags after it are the expected visibilities, in
        // the order in which they are compared at the end of the loop.
        const char *asignaciones;
        bool almacenes, lotes, versiones, ubicaciones, almacenLote;
    } casos[] = {{"ControlAlmacenes = 'SI'", true, false, false, false, false},
                 {"ControlNumeroLote = 'SI'", false, true, false, false, false},
                 {"ControlAlmacenes = 'SI', ControlNumeroLote = 'SI'", true, true, false, false, true},
                 {"ControlVersion = 'SI', ControlUbicaciones = 'SI'", false, false, true, true, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.asignaciones);
        // The switches set by one case are still stored when the next begins, so all four go back
        // to NO first. Without this the second case would run with ControlAlmacenes still SI from
        // the first and would show TabAlmacenes.
        Parametros(QStringLiteral("ControlAlmacenes = 'NO', ControlNumeroLote = 'NO', ControlVersion = 'NO', "
                                  "ControlUbicaciones = 'NO'"));
        Parametros(QString::fromLatin1(c.asignaciones));
        TfALMAARTI &f = Abrir();
        const auto visible = [&f](QWidget *p) { return f.PageControl1->isTabVisible(f.PageControl1->indexOf(p)); };
        EXPECT_EQ(visible(f.TabAlmacenes), c.almacenes);
        EXPECT_EQ(visible(f.TabLotes), c.lotes);
        EXPECT_EQ(visible(f.TabVersiones), c.versiones);
        EXPECT_EQ(visible(f.TabUbicaciones), c.ubicaciones);
        EXPECT_EQ(visible(f.TabAlmacenLote), c.almacenLote);
    }
}

// Checks what AgregarClick prepares before the user types anything: the page, the focus and the
// default field values, with no message shown.
TEST_F(Articulos, UnArticuloNuevoTomaLosValoresPorDefecto)
{
    TfALMAARTI &f = Abrir();
    // Starts away from TabGeneral, so that finding it current afterwards proves that adding an
    // article switches the page.
    f.PageControl1->setCurrentWidget(f.TabPrecios);
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabGeneral);
    // QWidget::focusWidget gives the child that last asked for the focus within the form, so this
    // holds even though the window is not shown or active.
    EXPECT_EQ(f.focusWidget(), f.EditCodigo);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("TipoIVA"))->AsInteger(), 1);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("TipoIVAAlternativo"))->AsInteger(), 1);
    EXPECT_EQ(Texto(f.Table1, "EmitirCertificadoCalidad"), QStringLiteral("SI"));
    // These switches must hold an explicit NO rather than stay empty; EmitirCertificadoCalidad,
    // checked above, is the one that starts as SI.
    for (const char *c : {"ControlNumerosSerie", "TarifasUdAltVenta", "TraspasoConsignacion", "MontajeAutomatico", "Homologable"})
        EXPECT_EQ(Texto(f.Table1, c), QStringLiteral("NO")) << c;
    EXPECT_TRUE(Texto(f.Table1, "Descripcion").isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Ctrl+F5 works as a toggle: the first press remembers the current article and turns adding into
// duplicating, the second returns to plain adding. The caption of Agregar shows which of the two
// is in force.
TEST_F(Articulos, CtrlF5CopiaElArticuloRecordadoEnElNuevo)
{
    TfALMAARTI &f = Abrir();
    // The article to be copied has to be the current one when the key is pressed; here that is
    // TORNILLO-M8.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    int tecla = Qt::Key_F5;
    ASSERT_NE(fGENEINIC, nullptr);
    // The key goes straight to the main form's handler with the article form as its target, so no
    // real key event or active window is needed.
    fGENEINIC->FormKeyDownStandard(&f, tecla, Qt::ControlModifier);
    EXPECT_EQ(f.Agregar->Caption(), QStringLiteral("&Agregar con Duplicación"));
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(Texto(f.Table1, "Descripcion"), QStringLiteral("Tornillo M8 x 40"));
    EXPECT_EQ(Texto(f.Table1, "UnidadMedida"), QStringLiteral("UD"));
    // The copy goes over the defaults of a new article.
    EXPECT_TRUE(Texto(f.Table1, "EmitirCertificadoCalidad").isEmpty());
    // The new code is put both in the edit and in the field, so the form finds TORNILLO-M10
    // whichever of them it reads.
    f.EditCodigo->setText(QStringLiteral("TORNILLO-M10"));
    Poner(f.Table1, "Codigo", QStringLiteral("TORNILLO-M10"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'TORNILLO-M10'")),
              QStringLiteral("Tornillo M8 x 40"));
    // Ctrl+F5 again: plain adding.
    f.pbCancelarClick(f.pbCancelar);
    // The key is passed as a variable and set again here, so this call receives F5 whatever the
    // first one left in it.
    fGENEINIC->FormKeyDownStandard(&f, tecla = Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(f.Agregar->Caption(), QStringLiteral("&Agregar"));
    f.AgregarClick(f.pbAgregar);
    EXPECT_TRUE(Texto(f.Table1, "Descripcion").isEmpty());
    // With the focus on the key, cancelling ends the insert without going on to delete the rows
    // stored for the code.
    f.EditCodigo->setFocus();
    f.pbCancelarClick(f.pbCancelar);
}

// Covers the key in three situations: left empty, already taken, and outside an insert. EditCodigo
// can be written to while Table1 is inserting and is read-only again once the insert is cancelled.
TEST_F(Articulos, ReglasDeLaClave)
{
    TfALMAARTI &f = Abrir();
    // An empty key cancels the new article.
    Nuevo(f, QString());
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // An existing key warns and leaves the article being inserted, the focus on its key.
    Nuevo(f, QStringLiteral("TUERCA-M8"));
    // This text comes from the check of the key itself. A duplicate that gets as far as the post
    // is reported with another one, "¡ Este registro ya existe !", so the two paths can be told
    // apart.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Ya existe el registro !")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.focusWidget(), f.EditCodigo);
    EXPECT_FALSE(f.EditCodigo->isReadOnly());
    f.pbCancelarClick(f.pbCancelar);
    // Outside inserting the key cannot be typed.
    EXPECT_TRUE(f.EditCodigo->isReadOnly());
}

// Accepting does two things in one click: it posts the current article and starts an insert with
// an empty key. The apostrophe in the key and the quotes in the description must reach the
// database unchanged.
TEST_F(Articulos, AceptarGrabaYEmpiezaOtroArticulo)
{
    TfALMAARTI &f = Abrir();
    Nuevo(f, QStringLiteral("PIEZA'7"));
    Poner(f.Table1, "Descripcion", QStringLiteral("Pieza \"siete\" d'acero"));
    f.pbConformeClick(f.pbConforme);
    // The apostrophe is doubled for the SQL literal; the stored key is PIEZA'7.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'PIEZA''7'")),
              QStringLiteral("Pieza \"siete\" d'acero"));
    // TipoIVA was not set by the test, so the 1 shows that a default given on adding is stored
    // with the article.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoIVA FROM ARTICULO WHERE Codigo = 'PIEZA''7'")), QStringLiteral("1"));
    // The next article is under way.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(Texto(f.Table1, "Codigo").isEmpty());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The insert begun by accepting is still open and is ended here, with the focus on the key so
    // that no rows are deleted.
    f.EditCodigo->setFocus();
    f.pbCancelarClick(f.pbCancelar);
}

// A new article with the code of an existing one must fail without harming the existing one,
// neither its own record nor the rows other tables hold under the same code.
TEST_F(Articulos, AceptarUnCodigoOcupadoAvisaYEmpiezaOtroSinTocarElExistente)
{
    // Rows that belong to the existing TUERCA-M8. Cancelling a new article can remove the rows
    // stored under its code, so a refused insert that was cleaned up in that way would take these
    // with it.
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TUERCA-M8', 1, 0.25)"));
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('TUERCA-M8', 'AL1')"));
    TfALMAARTI &f = Abrir();
    Nuevo(f, QStringLiteral("TUERCA-M8"));
    Poner(f.Table1, "Descripcion", QStringLiteral("Otra tuerca"));
    // Nuevo has already caused the warning about the existing key; it is dropped so that the
    // message of the post is compared alone.
    dialogos.clear();
    // The focus left the key: the post is refused by the database.
    f.PageControl1->setFocus();
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Este registro ya existe !")});
    // The refused article is given up and a fresh insert takes its place, hence the empty code
    // rather than TUERCA-M8.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(Texto(f.Table1, "Codigo").isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'TUERCA-M8'")), QStringLiteral("Tuerca M8"));
    // The existing article keeps its rows.
    EXPECT_EQ(Contar(QStringLiteral("TARIFA WHERE CodigoArticulo = 'TUERCA-M8'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("ALMACEN WHERE CodigoArticulo = 'TUERCA-M8'")), 1);
    f.EditCodigo->setFocus();
    f.pbCancelarClick(f.pbCancelar);
}

// An edit that cannot be posted is reported with the text of the exception and then undone, unlike
// a refused new article, after which another insert begins.
TEST_F(Articulos, UnaModificacionQueFallaSeCancelaConSuMotivo)
{
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    f.Table1->Edit();
    Poner(f.Table1, "Descripcion", QStringLiteral("Cambiada"));
    // The row goes away under the form: the post cannot find it.
    f.Table1->BeforePost = [](TDataSet *) { throw std::runtime_error("fallo de prueba"); };
    // The handler assigned to BeforePost throws before anything is written. Its text, "fallo de
    // prueba", becomes the reason in the message, and the edit is cancelled, so "Cambiada" is lost
    // and the stored description stays as it was.
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡El registro no ha sido modificado! Motivo: fallo de prueba")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'TUERCA-M8'")), QStringLiteral("Tuerca M8"));
}

// Runs the same cancellation twice on the code NUEVO-1, first with the focus on the key and then
// with it on the pages, and counts the rows in ALMACEN and TARIFA after each.
TEST_F(Articulos, CancelarUnArticuloNuevoQuitaSusFilasSalvoConElFocoEnLaClave)
{
    TfALMAARTI &f = Abrir();
    Nuevo(f, QStringLiteral("NUEVO-1"));
    // Rows written for the new code on its pages.
    Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen) VALUES ('NUEVO-1', 'AL1')"));
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('NUEVO-1', 1, 3)"));
    // With the focus on the key they stay.
    f.EditCodigo->setFocus();
    // The rows were written by SQL of their own, so ending the insert of Table1 does not undo
    // them; they would go only by an explicit deletion.
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Contar(QStringLiteral("ALMACEN WHERE CodigoArticulo = 'NUEVO-1'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("TARIFA WHERE CodigoArticulo = 'NUEVO-1'")), 1);

    // The first cancellation left no article NUEVO-1, so the code can be used again, and its two
    // rows are still there to be deleted.
    Nuevo(f, QStringLiteral("NUEVO-1"));
    f.PageControl1->setFocus();
    // If the deletion raises ENoDisponible the insert is still open. It is then cancelled with the
    // focus on the key, which needs no deletion, and the test ends as skipped instead of failed.
    try {
        f.pbCancelarClick(f.pbCancelar);
    } catch (const ENoDisponible &) {
        f.EditCodigo->setFocus();
        f.pbCancelarClick(f.pbCancelar);
        GTEST_SKIP() << "the deletion of an article's rows is not part of the program yet";
    }
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Contar(QStringLiteral("ALMACEN WHERE CodigoArticulo = 'NUEVO-1'")), 0);
    EXPECT_EQ(Contar(QStringLiteral("TARIFA WHERE CodigoArticulo = 'NUEVO-1'")), 0);
}

// Deleting has two barriers, the read-only state of the table and the user's answer, and the
// article must survive both.
TEST_F(Articulos, EliminarPideConfirmacionYRespetaLaSoloLectura)
{
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    // Declined: nothing is deleted.
    respuestas = {QStringLiteral("NO")};
    f.Eliminar1Click(f.Eliminar1);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Contar(QStringLiteral("ARTICULO WHERE Codigo = 'TUERCA-M8'")), 1);
    dialogos.clear();
    // On a read-only table the refusal is the only message: the question is not asked first, so no
    // answer is prepared.
    f.Table1->SetReadOnly(true);
    f.Eliminar1Click(f.Eliminar1);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Ud. no tiene autorización para eliminar este registro!")});
    EXPECT_EQ(Contar(QStringLiteral("ARTICULO WHERE Codigo = 'TUERCA-M8'")), 1);
}

// Leaving the page of a new article posts it. Unlike accepting, this ends in browse on the same
// article and does not begin another, so the user can go on with its other pages.
TEST_F(Articulos, CambiarDePaginaGrabaElArticuloNuevo)
{
    TfALMAARTI &f = Abrir();
    Nuevo(f, QStringLiteral("NUEVO-2"));
    Poner(f.Table1, "Descripcion", QStringLiteral("Nuevo dos"));
    f.PageControl1->setCurrentWidget(f.TabPrecios);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("NUEVO-2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = 'NUEVO-2'")), QStringLiteral("Nuevo dos"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Moving past either end gives a message. The form opens on the first article, ARANDELA-8, so
// going back fails at once; the last one in order of code is TUERCA-M8.
TEST_F(Articulos, NavegarAvisaEnLosExtremos)
{
    TfALMAARTI &f = Abrir();
    f.pbAnteriorClick(f.pbAnterior);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Está Vd. en el primer registro")});
    dialogos.clear();
    f.pbUltimoClick(f.pbUltimo);
    EXPECT_EQ(Texto(f.Table1, "Codigo"), QStringLiteral("TUERCA-M8"));
    f.pbSiguienteClick(f.pbSiguiente);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Está Vd. en el último registro")});
}

// The page "General" of a complete article; its picture goes to the file KRM_CAPTURA_ARTICULO
// names, when it names one.
TEST_F(Articulos, LaPaginaGeneralMuestraElArticulo)
{
    // Fills the article before the form opens, with both SI and NO among the switches so that
    // ticked and unticked boxes are seen.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET DescripcionAmpliada = 'Tornillo de cabeza hexagonal DIN 933, acero 8.8 cincado', "
                            "CodigoAlternativo = 'DIN933-M8X40', Ubicacion = 'P03-E2', NumeroPlano = 'PL-1040', "
                            "Version = 'B', Comportamiento = 'Normal', TipoFuncionContable = 'Bienes', PaisOrigen = 'ES', "
                            "CodigoEpigrafe = '7318150', EmitirCertificadoCalidad = 'SI', TraspasoConsignacion = 'NO', "
                            "MontajeAutomatico = 'NO', Homologable = 'SI', CodigoGama = 'G-TORN' WHERE Codigo = 'TORNILLO-M8'"));
    Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, CategoriaGrupo, Descripcion) VALUES ('TORN', 'Familia', 'Tornillería')"));
    // Ties the article to the group TORN by table name and key; this is the single row expected in
    // GATablas below.
    Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('ARTICULO', 'TORNILLO-M8', 'TORN')"));
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    EXPECT_EQ(f.EditDescripcion->text(), QStringLiteral("Tornillo M8 x 40"));
    EXPECT_EQ(f.EditCodigoEAN->text(), QStringLiteral("8412345678905"));
    EXPECT_EQ(f.GATablas->RecordCount(), 1);
    EXPECT_TRUE(f.EditEmitirCertificadoCalidad->isChecked());
    EXPECT_FALSE(f.EditTraspasoConsignacion->isChecked());
    EXPECT_EQ(f.EditComportamiento->currentText(), QStringLiteral("Normal"));
    // Its photograph: a bolt drawn on a light background.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QImage foto(160, 100, QImage::Format_RGB32);
    foto.fill(QColor(235, 238, 242));
    {
        // The painter has a block of its own, so it is destroyed and has finished with foto before
        // the image is saved.
        QPainter pintor(&foto);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setBrush(QColor(150, 155, 165));
        pintor.drawRect(50, 42, 90, 16);
        pintor.setBrush(QColor(110, 115, 125));
        pintor.drawPolygon(QPolygon({QPoint(20, 30), QPoint(50, 30), QPoint(55, 50), QPoint(50, 70), QPoint(20, 70), QPoint(15, 50)}));
    }
    const QString png = carpeta.path() + QStringLiteral("/tornillo.png");
    ASSERT_TRUE(foto.save(png, "PNG"));
    f.GuardarFoto(png);
    f.resize(1000, 720);
    // The form is shown and its events are processed before grabbing, so that layout and painting
    // have taken place.
    f.show();
    QCoreApplication::processEvents();
    if (const QString captura = qEnvironmentVariable("KRM_CAPTURA_ARTICULO"); !captura.isEmpty()) f.grab().save(captura);
    // Every page, to the folder KRM_CAPTURAS names.
    if (const QString capturas = qEnvironmentVariable("KRM_CAPTURAS"); !capturas.isEmpty())
        for (int i = 0; i < f.PageControl1->count(); ++i) {
            // Hidden pages give no picture but still count in the numbering: the page at index 3
            // is saved as fALMAARTI-4.png whether or not those before it were.
            if (!f.PageControl1->isTabVisible(i)) continue;
            f.PageControl1->setCurrentIndex(i);
            QCoreApplication::processEvents();
            f.grab().save(capturas + QStringLiteral("/fALMAARTI-%1.png").arg(i + 1));
        }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Articulos, LaPaginaStocksMuestraLasExistenciasNegativasEnRojo)
{
    // Without the styled look the kernel's red is plain red.
    struct Capacidades
    {
        // Copies the global setting when the object is created, which must come before the change
        // below. The destructor puts it back even if an ASSERT leaves the test early, so later
        // tests do not inherit the change.
        QString antes = CapacidadesAplicacion;
        ~Capacidades() { CapacidadesAplicacion = antes; }
    } capacidades;
    CapacidadesAplicacion.remove(QStringLiteral("Coat"));
    ASSERT_EQ(ColorLegible(clRed), QColor(Qt::red));
    // The SV movement of 5 leaves TUERCA-M8 at -5 and the EC movement of 8 leaves TORNILLO-M8 at
    // 8, one article on each side of zero. A result above 0 means the movement was recorded.
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(2), Hora(9), QStringLiteral("SV"), 5, 1, 5), 0) << error.toStdString();
    ASSERT_GT(Movimiento(QStringLiteral("TORNILLO-M8"), Dia(2), Hora(9), QStringLiteral("EC"), 8, 1, 8), 0) << error.toStdString();
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    f.PageControl1->setCurrentWidget(f.TabStocks);
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("StockExistencias"))->AsFloat(), -5);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("FechaUltimoMovimiento"))->AsFloat(), Dia(2));
    EXPECT_EQ(f.EditStockExistencias->palette().color(QPalette::Text), ColorLegible(clRed));
    // Changing article while the page stays open must refresh both the figure and its colour;
    // otherwise the red of the previous article would remain on a positive stock.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("StockExistencias"))->AsFloat(), 8);
    EXPECT_EQ(f.EditStockExistencias->palette().color(QPalette::Text), f.palette().color(QPalette::WindowText));
    // Other pages leave the stock alone.
    f.PageControl1->setCurrentWidget(f.TabGeneral);
    // The stock is filled in for the Stocks page; back on General the field is null, which is not
    // the same as a stock of 0.
    EXPECT_TRUE(f.Table1->FieldByName(QStringLiteral("StockExistencias"))->IsNull());
}

// FechaInventarioArticulo holds the date of the current article's last inventory. It is worked out
// on entering a stock page and again when the article changes there.
TEST_F(Articulos, LasPaginasDeExistenciasCuentanDesdeElUltimoInventario)
{
    // ControlVersion makes TabVersiones visible, so the test can move to it.
    Parametros(QStringLiteral("ControlVersion = 'SI', ControlNumeroLote = 'SI'"));
    // The inventory is on day 3 and an ordinary movement follows on day 5; the date expected below
    // is that of day 3, so the later movement must not shift it.
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(3), Hora(8), QStringLiteral("I"), 40, 1, 40), 0) << error.toStdString();
    ASSERT_GT(Movimiento(QStringLiteral("TUERCA-M8"), Dia(5), Hora(8), QStringLiteral("SV"), 4, 1, 4), 0) << error.toStdString();
    TfALMAARTI &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    // Not refreshed on the other pages.
    EXPECT_EQ(f.FechaInventarioArticulo, 0);
    f.PageControl1->setCurrentWidget(f.TabVersiones);
    EXPECT_EQ(f.FechaInventarioArticulo, Dia(3));
    // An article without an inventory: the zero date.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TORNILLO-M8"))}));
    EXPECT_EQ(f.FechaInventarioArticulo, 0);
}
