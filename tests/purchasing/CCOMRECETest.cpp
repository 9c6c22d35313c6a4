// The goods-receipt entry's form and commands: opening by class, the browse and edit sets, the
// numbering of new receipts, the key edit, the optional columns and destinations, the posting
// of the header (its renumbering and the refusal of a row another workstation changed) and the
// deletion command.
#include "DialogosModalesPrueba.h"
#include "RecepcionesPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QPalette>

#include <functional>

namespace {

// Drives the goods-receipt form through its handlers and fields, then compares three views of the
// result: the state of its tables and controls, the messages gathered in dialogos and the rows in
// the database. Rows seeded before Abrir are what the form opens on; rows written later play
// another workstation, and are either read in with RefrescarTabla or left unread to cause a
// collision. Answers to questions go into respuestas before the command that asks, and dialogos is
// cleared between steps so that each check sees its own messages. Tests that post also look at
// TransaccionEnCurso, which must be false once the command returns.
class FormularioRecepciones : public Recepciones
{
protected:
    // Reads the record held by Table1, so it also sees values not posted yet; Valor and Filas
    // query the database instead.
    static QString Campo(TfCCOMRECE &f, const char *campo) { return f.Table1->FieldByName(QLatin1String(campo))->AsString(); }
    // Looks the column up by field name, so the tests don't depend on the order of the columns.
    // The result is null when no column shows the field, and callers use it unchecked: pass a
    // field the grid has.
    static TColumn *Columna(TfCCOMRECE &f, const char *campo)
    {
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) return f.DBGrid1->Columns()[i];
        return nullptr;
    }
    void TeclearNumero(TfCCOMRECE &f, const QString &texto)
    {
        // Setting the text moves no focus, so the exit handler, where the number is checked, has
        // to be called by hand.
        f.EditNumeroRegistro->setText(texto);
        f.EditNumeroRegistro->OnExit(f.EditNumeroRegistro);
    }
    // A new receipt of supplier 7, posted by the accept button.
    void NuevoRegistro(TfCCOMRECE &f)
    {
        f.AgregarClick(f.pbAgregar);
        f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
        f.pbConformeClick(f.pbConforme);
    }
};

TEST_F(FormularioRecepciones, SeAbrePorSuClaseEnElUltimoRegistro)
{
    // Two receipts are needed to tell opening on the last one from opening on the first.
    Registro(1);
    Registro(2);
    TfCCOMRECE &f = Abrir();
    EXPECT_EQ(f.objectName(), QStringLiteral("fCCOMRECE"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Registros de Entrada (Recepciones)"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), 2);
    EXPECT_EQ(f.CampoClave, f.EditNumeroRegistro);
    EXPECT_EQ(f.IndiceMaestro, QStringLiteral("NumeroRegistro"));
    EXPECT_TRUE(f.PermitirTable2CalcFields);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.PagDescuentos);
    // Browsing: the browse set on, the edit set off, the key edit closed.
    EXPECT_TRUE(f.pbAgregar->isEnabled());
    EXPECT_TRUE(f.pbEliminar->isEnabled());
    EXPECT_TRUE(f.Cerrar1->Enabled());
    EXPECT_FALSE(f.pbConforme->isEnabled());
    EXPECT_FALSE(f.CancelarEdicion1->Enabled());
    EXPECT_FALSE(f.EditNumeroRegistro->isEnabled());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(FormularioRecepciones, LasFuncionesDelRegistroEstanHabilitadasConSuPista)
{
    // No receipt is seeded, so these functions must be enabled even while the table is empty.
    TfCCOMRECE &f = Abrir();
    const std::pair<TSpeedButton *, const char *> botones[] = {
        {f.pbImportar, "Importar albaranes desde un fichero de texto (ASCII)"},
        {f.pbExportar, "Exportar los albaranes activos a un fichero de texto (ASCII)"},
        {f.pbImportar3_TESKANET, "Importar una recepcion TESKA NET desde un fichero XML"},
        {f.pbImprimir_ConDialogo, "Imprimir el registro actual"},
        {f.pbImprimir2_Inspecciones, "Imprimir los Informes de Inspección del Registro"},
        {f.pbImprimir3_Etiquetas, "Imprimir las etiquetas de los artículos de las líneas recepcionadas"},
        {f.pbAccederA_InformeInspeccion, "Visualizar/Generar el Informe de Inspección del Registro actual"},
        {f.pbImprimir4_Facturar, "Actualizar e Imprimir la entrada actual como Factura"},
        {f.pbImportar2_Pedido, "Importar pedidos a proveedor"},
    };
    for (const auto &[b, pista] : botones) {
        // Names the button in the failure output; without it a failed check inside the loop would
        // not tell which one is wrong.
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isEnabled());
        EXPECT_EQ(b->Hint(), QString::fromUtf8(pista));
    }
    for (TMenuItem *m : {f.InicializarlaListadeEtiquetasdeRecpecin1, f.AgregarlasEtiquetasdelaLneaalaLista1,
                         f.AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1}) {
        EXPECT_TRUE(m->Enabled());
        EXPECT_NE(m->Hint(), QStringLiteral("Función todavía no disponible"));
    }
    EXPECT_TRUE(f.pbGrid_Zoom->isEnabled());
}

TEST_F(FormularioRecepciones, ElPrimeroEsUnoYLuegoElMayorMasUno)
{
    TfCCOMRECE &f = Abrir();
    // An empty table: deleting does nothing.
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_TRUE(dialogos.isEmpty());
    f.AgregarClick(f.pbAgregar);
    // With no receipts there is no highest number to add to, so numbering starts at 1.
    EXPECT_EQ(Campo(f, "NumeroRegistro"), QStringLiteral("1"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), Date());
    // The time depends on the moment of the run, so the check is just that it has been filled in.
    EXPECT_FALSE(Campo(f, "Hora").isEmpty());
    // Editing: the edit set on, the key edit open.
    EXPECT_TRUE(f.pbConforme->isEnabled());
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    EXPECT_FALSE(f.Agregar->Enabled());
    EXPECT_TRUE(f.EditNumeroRegistro->isEnabled());
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    // Entering the grid posts the header.
    f.DBGrid1Enter(f.DBGrid1);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA WHERE NumeroRegistro = 1")), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
    // Entering the grid may leave a new line open for typing. It is given up here so that the
    // header can be refreshed and a new one added.
    if (EnEdicion(f.Table2)) f.Table2->Cancel();
    // The jump from 1 to 41 leaves a gap on purpose: the next number must be 42, the highest plus
    // one, where counting the rows would give 3.
    Registro(41);
    // Receipt 41 was written straight to the database, so the table is read again before the next
    // number is asked for.
    TModuloDatos::RefrescarTabla(f.Table1);
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(Campo(f, "NumeroRegistro"), QStringLiteral("42"));
}

TEST_F(FormularioRecepciones, LaClaveSoloSeAbreMientrasSeAgregaUnaCabecera)
{
    Registro(1);
    TfCCOMRECE &f = Abrir();
    // The closed edit takes the form's button colour. Reading it from the palette keeps the check
    // valid under whatever theme the test runs.
    const QColor cerrada = f.palette().color(QPalette::Button);
    // Checks the platform's ReadOnly and Qt's isReadOnly separately, because both must agree with
    // the state of the key. The background is compared in the three colour groups since Qt paints
    // a disabled widget from its own group, and a colour set for the active one alone would not
    // show there.
    const auto comprobar = [&f](bool abierta, const QColor &fondo, const QString &texto) {
        EXPECT_EQ(f.EditNumeroRegistro->isEnabled(), abierta);
        EXPECT_EQ(f.EditNumeroRegistro->ReadOnly(), !abierta);
        EXPECT_EQ(f.EditNumeroRegistro->isReadOnly(), !abierta);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(f.EditNumeroRegistro->palette().color(g, QPalette::Base), fondo) << int(g);
        EXPECT_EQ(f.EditNumeroRegistro->text(), texto);
    };
    // The steps run in order on one form and each starts from the state the previous one left, so
    // they can't be reordered or dropped singly. With receipt 1 stored, adding proposes 2; typing
    // 12 and giving up returns to 1; adding again proposes 2, because 12 was not stored. After the
    // post the key shows 2 and is closed again.
    const struct
    {
        const char *paso;
        std::function<void()> hacer;
        bool abierta;
        bool blanca;
        const char *texto;
    } pasos[] = {
        {"browsing", [] {}, false, false, "1"},
        {"a line added", [&f] { f.Table2->Append(); }, false, false, "1"},
        {"the line given up", [&f] { f.Table2->Cancel(); }, false, false, "1"},
        {"the header edited", [&f] { f.Table1->Edit(); }, false, false, "1"},
        {"the edit given up", [&f] { f.Table1->Cancel(); }, false, false, "1"},
        {"a header added", [&f] { f.AgregarClick(f.pbAgregar); }, true, true, "2"},
        {"its number typed", [&f] { f.EditNumeroRegistro->setText(QStringLiteral("12")); }, true, true, "12"},
        {"the header given up", [&f] { f.Table1->Cancel(); }, false, false, "1"},
        {"another header added", [&f] { f.AgregarClick(f.pbAgregar); }, true, true, "2"},
        {"and posted", [&f] {
             f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
             f.pbConformeClick(f.pbConforme);
         }, false, false, "2"},
        {"a line of it added", [&f] { f.Table2->Append(); }, false, false, "2"},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        p.hacer();
        comprobar(p.abierta, p.blanca ? QColor(Qt::white) : cerrada, QString::fromLatin1(p.texto));
    }
    // The last step leaves a line being typed; it is cancelled so that the form isn't left with an
    // open edit.
    if (EnEdicion(f.Table2)) f.Table2->Cancel();
}

TEST_F(FormularioRecepciones, LaClaveFueraDeRangoSeRechazaYVaciaCancela)
{
    // Receipt 5 is the one the duplicate check below collides with.
    Registro(5);
    TfCCOMRECE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    // 0 and 1000000000 lie just outside the range of 1 to 999999999, -3 is below it, and the other
    // two are not plain numbers. All get the same message, and the header stays in insertion so
    // that another number can be typed.
    for (const char *numero : {"0", "1000000000", "12x", "1 OR 1=1", "-3"}) {
        SCOPED_TRACE(numero);
        dialogos.clear();
        TeclearNumero(f, QLatin1String(numero));
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !")});
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    }
    dialogos.clear();
    TeclearNumero(f, QStringLiteral("5"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Ya existe el registro !")});
    dialogos.clear();
    // The top of the range is itself accepted, without a message.
    TeclearNumero(f, QStringLiteral("999999999"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // An empty key gives the new receipt up.
    TeclearNumero(f, QString());
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // Only the seeded receipt remains: leaving the key edit checks the number but stores nothing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
}

TEST_F(FormularioRecepciones, UnNumeroTomadoPorOtroPuestoSeReasigna)
{
    Registro(3);
    TfCCOMRECE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    // The rest depends on this number being proposed, as the other workstation is about to take 4;
    // hence an assertion that ends the test.
    ASSERT_EQ(Campo(f, "NumeroRegistro"), QStringLiteral("4"));
    f.Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetAsInteger(7);
    f.Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsString(QStringLiteral("AB-1"));
    // Another workstation posts receipt 4 meanwhile.
    Registro(4, 8);
    f.pbConformeClick(f.pbConforme);
    // The post finds 4 taken and moves to the next free number, 5, telling the user instead of
    // failing.
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("El Numero Registro ha sido reasignado con el número 5")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // Searching by the new number together with supplier 7 proves that the typed values went along
    // with the renumbering.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ENTRADA WHERE NumeroRegistro = 5 AND CodigoProveedor = 7")),
              QStringLiteral("AB-1"));
    // Supplier 8 shows that the other workstation's receipt was not overwritten.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoProveedor FROM ENTRADA WHERE NumeroRegistro = 4")), QStringLiteral("8"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(FormularioRecepciones, UnaFilaCambiadaPorOtroPuestoCancelaLaEdicion)
{
    Registro(3);
    TfCCOMRECE &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsString(QStringLiteral("MIO"));
    // Changes the row in the database while the form holds it in edit, so the values the form read
    // are out of date when it posts.
    Ejecutar(QStringLiteral("UPDATE ENTRADA SET NumeroAlbaran = 'OTRO' WHERE NumeroRegistro = 3"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral(
                            "¡Imposible modificar el registro!. Es posible que esté siendo modificado por otro usuario.")});
    // The edit is dropped, not kept open for another try, and the other user's value stays in the
    // database.
    EXPECT_FALSE(EnEdicion(f.Table1));
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ENTRADA")), QStringLiteral("OTRO"));
    // The unit of work the post opened is gone with it.
    EXPECT_FALSE(TransaccionEnCurso);
    // The error mark has to be cleared along with the transaction.
    EXPECT_FALSE(ErrorEnTransaccion);
}

TEST_F(FormularioRecepciones, LaCabeceraInvalidaNoSeGraba)
{
    TfCCOMRECE &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    // The supplier is still empty, which is what the post refuses. The header stays in insertion,
    // so the user can fill it in or cancel.
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡Debe asignar el Código del Proveedor!")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

TEST_F(FormularioRecepciones, LosDescuentosDeLineaSiguenAlParametro)
{
    const struct
    {
        int descuentos;
        bool dto1, dto2, dto3;
    } casos[] = {{0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, true, true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descuentos);
        // The parameter is written before the form opens, and each case opens it again. The number
        // is cumulative: 2 shows Dto1 and Dto2 and leaves Dto3 hidden.
        General(QStringLiteral("NumeroDtosLineaCompra = %1").arg(c.descuentos));
        TfCCOMRECE &f = Abrir();
        EXPECT_EQ(Columna(f, "Dto1")->Visible(), c.dto1);
        EXPECT_EQ(Columna(f, "Dto2")->Visible(), c.dto2);
        EXPECT_EQ(Columna(f, "Dto3")->Visible(), c.dto3);
    }
}

TEST_F(FormularioRecepciones, LasColumnasDeAlmacenLoteVersionYUbicacionSiguenAlAlmacen)
{
    TfCCOMRECE &f1 = Abrir();
    for (const char *c : {"CodigoAlmacenEntrada", "NumeroLote", "FechaCaducidad", "Version", "Ubicacion", "Cantidad2"})
        EXPECT_FALSE(Columna(f1, c)->Visible()) << c;
    // Five settings are switched on together for six columns, so a failure below names the column
    // but not the setting behind it.
    Parametros(QStringLiteral("ControlAlmacenes = 'SI', ControlNumeroLote = 'SI', ControlVersion = 'SI', ControlUbicaciones = 'SI'"));
    General(QStringLiteral("CantidadUdAltCompra = 'SI'"));
    TfCCOMRECE &f2 = Abrir();
    for (const char *c : {"CodigoAlmacenEntrada", "NumeroLote", "FechaCaducidad", "Version", "Ubicacion", "Cantidad2"})
        EXPECT_TRUE(Columna(f2, c)->Visible()) << c;
}

TEST_F(FormularioRecepciones, LaDireccionDeRecepcionOcupaLosDestinosOcultos)
{
    // Opens the form under a given pair of destination settings. The update goes straight to the
    // database, so the parameters table must be refreshed before Abrir or the form would still see
    // the earlier values.
    const auto abrirCon = [this](const char *d1, const char *d2) -> TfCCOMRECE & {
        Ejecutar(QStringLiteral("UPDATE PARACONT SET SolicitarDestinoApunte = '%1', SolicitarDestino2Apunte = '%2'")
                     .arg(QLatin1String(d1), QLatin1String(d2)));
        TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
        return Abrir();
    };
    TfCCOMRECE &ambos = abrirCon("SI", "SI");
    // The geometries are copied with both destinations shown and serve as the reference for the
    // other three layouts.
    const QRect combo = ambos.EditCodigoDireccionRecepcion->geometry();
    const QRect d1 = ambos.EditDestino->geometry();
    const QRect d2 = ambos.EditDestino2->geometry();
    EXPECT_TRUE(Columna(ambos, "DestinoContable")->Visible());
    EXPECT_TRUE(Columna(ambos, "DestinoContable2")->Visible());

    TfCCOMRECE &ninguno = abrirCon("NO", "NO");
    // The combo takes the width of both hidden edits plus the two gaps of 2 pixels between them.
    // With widths of 200, 60 and 60 it would become 324; with one edit hidden, 262.
    EXPECT_EQ(ninguno.EditCodigoDireccionRecepcion->width(), combo.width() + d1.width() + d2.width() + 4);
    // isVisibleTo tells whether the control would show if the form did, so the check doesn't need
    // the form on screen.
    EXPECT_FALSE(ninguno.EditDestino->isVisibleTo(&ninguno));
    EXPECT_FALSE(ninguno.LabelDestino2->isVisibleTo(&ninguno));
    EXPECT_FALSE(Columna(ninguno, "DestinoContable")->Visible());
    EXPECT_FALSE(Columna(ninguno, "DestinoContable2")->Visible());

    TfCCOMRECE &segundo = abrirCon("NO", "SI");
    EXPECT_EQ(segundo.EditCodigoDireccionRecepcion->width(), combo.width() + d1.width() + 2);
    // The second destination keeps its place; the combo grows into the room the first one leaves
    // in front of it.
    EXPECT_EQ(segundo.EditDestino2->geometry(), d2);

    TfCCOMRECE &primero = abrirCon("SI", "NO");
    EXPECT_EQ(primero.EditCodigoDireccionRecepcion->width(), combo.width() + d1.width() + 2);
    // Here the first destination stays, so it has to move right to make room for the wider combo,
    // and its label follows. QRect::right() is the last pixel inside, hence the extra 1 before the
    // gap of 2: a combo at x 10 and 262 wide has right() 271, which puts the edit at 274.
    EXPECT_EQ(primero.EditDestino->x(), primero.EditCodigoDireccionRecepcion->geometry().right() + 1 + 2);
    EXPECT_EQ(primero.LabelDestino->x(), primero.EditDestino->x());
    EXPECT_EQ(primero.LabelDestino->width(), primero.EditDestino->width());
}

TEST_F(FormularioRecepciones, CtrlSuprPreguntaYSeConsume)
{
    Registro(3);
    LineaRegistro(3, 1, "TORNILLO", 10, 5);
    TfCCOMRECE &f = Abrir();
    int tecla = Qt::Key_Delete;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::ControlModifier);
    // The handler receives the key by reference and sets it to 0, so the grid does not act on the
    // same key afterwards.
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿ Está seguro de querer eliminar la linea ?")});
    // No answer was queued, so the question is not confirmed and the line must survive.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("1"));
    // Insert inserts no line between others.
    dialogos.clear();
    tecla = Qt::Key_Insert;
    f.DBGrid1KeyDown(f.DBGrid1, tecla, Qt::NoModifier);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA")), QStringLiteral("1"));
}

TEST_F(FormularioRecepciones, EliminarPreguntaYNoBorraSinSi)
{
    Registro(3);
    TfCCOMRECE &f = Abrir();
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
    dialogos.clear();
    // The same command now gets its confirmation, and the receipt goes.
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
    // While a header is edited nothing is deleted, and nothing asked.
    Registro(4);
    TModuloDatos::RefrescarTabla(f.Table1);
    f.Table1->Edit();
    dialogos.clear();
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ENTRADA")), QStringLiteral("1"));
}

TEST_F(FormularioRecepciones, UnaLineaConNumeroTomadoSeAvisaYSigueOtra)
{
    Registro(3);
    LineaRegistro(3, 1, "TORNILLO", 10, 4.5);
    TfCCOMRECE &f = Abrir();
    // The posting of the form alone, without the line's own events.
    for (TDataSetNotifyEvent *e : {&f.Table2->BeforeInsert, &f.Table2->OnNewRecord, &f.Table2->BeforePost, &f.Table2->AfterPost,
                                   &f.Table2->AfterCancel})
        *e = nullptr;
    f.Table2->Append();
    f.Table2->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(3);
    f.Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(1);
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Otra"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El registro ya existe !")});
    // The stored line keeps its article: the rejected one neither replaced it nor was added beside
    // it.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo FROM LENTRADA")), QStringList{"TORNILLO"});
    // The next line is open for typing.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    f.Table2->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(3);
    f.Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(2);
    // The apostrophe would break a statement that pasted the text in without quoting it; it must
    // come back unchanged from the database.
    f.Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tuerca's"));
    dialogos.clear();
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LENTRADA WHERE Linea = 2")), QStringLiteral("Tuerca's"));
    // A successful post opens yet another line, so cancelling is what takes the table back to
    // browsing.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(FormularioRecepciones, ElDestinoContableSeBuscaEnSuTabla)
{
    // The parameter names the table the destination is looked up in, here the warehouses, so
    // searching for "Calidad" must bring back the code CAL.
    Ejecutar(QStringLiteral("UPDATE PARACONT SET SolicitarDestinoApunte = 'SI', NombreTablaDestino = 'NALMACEN'"));
    TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
    Registro(3);
    DialogosModalesCompras modales;
    modales.buscar = QStringLiteral("Calidad");
    // A modal form would otherwise wait for a user. Those that Responder doesn't handle and that
    // have no result yet are cancelled, so the test can go on.
    TForm::AlMostrarModal() = [&modales](TForm &forma) {
        if (!modales.Responder(forma) && forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
    };
    TfCCOMRECE &f = Abrir();
    f.EditDestinoDblClick(f.EditDestino);
    // The hook refers to the local modales and is not tied to this test's scope, so it is removed
    // before that object is destroyed.
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(modales.busquedas.size(), 1);
    // Picking a destination puts the browsed header into edit by itself; the code is in the field
    // but not posted yet.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("DestinoContable"))->AsString(), QStringLiteral("CAL"));
}

} // namespace
