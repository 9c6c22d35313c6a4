// The kernel's standard handlers around posting, deleting and closing.
#include "tests/genew/ManejadoresPrueba.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/nucleo/GeneinicManejadores.h"
#include "platform/db/DbError.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"

#include <QDateTime>
#include <QPointer>

namespace {

// Adds to the base fixture one form shared by the tables of a test. Its object name and caption
// matter, because the handlers read the name to tell areas apart and quote the caption in their
// questions.
class Manejadores : public ManejadoresPrueba
{
protected:
    // The form "fOPROARTI" with its caption.
    TForm &Formulario()
    {
        // Built on first use and returned again afterwards, so tables created in separate calls
        // end up on the same form.
        if (!form) {
            form = std::make_unique<TForm>();
            form->setObjectName(QStringLiteral("fOPROARTI"));
            form->SetCaption(QStringLiteral("Artículos"));
        }
        return *form;
    }

    std::unique_ptr<TForm> form;
};

} // namespace

TEST_F(Manejadores, AntesDeGrabarLosNulosTomanSuValorPorDefecto)
{
    TKRMTable *t = Tabla(&Formulario(), QStringLiteral("Table1"));
    t->Append();
    // Checks that the new record starts with every field null, so the values found later can only
    // come from the handler.
    for (TField *f : t->Fields()) ASSERT_TRUE(f->IsNull()) << f->FieldName().toStdString();
    nucleo->DataSetBeforePostStandard(t);
    EXPECT_EQ(t->FieldByName(QStringLiteral("EMPRESA"))->AsInteger(), 0);
    // A null field also reads as 0, so the number alone proves nothing; this check shows that a
    // real zero was stored. PRECIO and FECHA are checked in the same way, and NOMBRE through the
    // type of its value.
    EXPECT_FALSE(t->FieldByName(QStringLiteral("EMPRESA"))->IsNull());
    EXPECT_EQ(t->FieldByName(QStringLiteral("NOMBRE"))->Value().type(), Variant(QString()).type());
    EXPECT_EQ(t->FieldByName(QStringLiteral("NOTAS"))->AsString(), QString());
    EXPECT_EQ(t->FieldByName(QStringLiteral("PRECIO"))->AsFloat(), 0.0);
    EXPECT_FALSE(t->FieldByName(QStringLiteral("PRECIO"))->IsNull());
    EXPECT_EQ(t->FieldByName(QStringLiteral("FECHA"))->AsFloat(), 0.0);
    EXPECT_FALSE(t->FieldByName(QStringLiteral("FECHA"))->IsNull());
    // A Boolean has no default here.
    EXPECT_TRUE(t->FieldByName(QStringLiteral("ACTIVO"))->IsNull());
    // The record is dropped without posting, because only the handler's effect on the fields is
    // being tested.
    t->Cancel();
}

TEST_F(Manejadores, AntesDeGrabarRespetaLosValoresDados)
{
    TKRMTable *t = Tabla(&Formulario(), QStringLiteral("Table1"));
    t->Append();
    t->FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Tornillo"));
    t->FieldByName(QStringLiteral("UNIDADES"))->SetValue(Variant(7));
    nucleo->DataSetBeforePostStandard(t);
    EXPECT_EQ(t->FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Tornillo"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("UNIDADES"))->AsInteger(), 7);
    t->Cancel();
    // A null data set must be accepted without failing.
    nucleo->DataSetBeforePostStandard(nullptr);
}

TEST_F(Manejadores, DespuesDeGrabarPideLaResponsabilidadDocumentalSoloSiFalta)
{
    CrearTablasResponsabilidad();
    Ejecutar(QStringLiteral("INSERT INTO CONFRESP VALUES ('ARTICULO', 'RealizadoPor')"));
    ResponsabilidadDocumentalActivada = QStringLiteral("SI");
    // Every modal form the handler opens is counted and cancelled.
    QStringList mostrados;
    // This hook is shared by all forms and captures a local list by reference, so it has to be
    // emptied before the test ends. Cancelling at once keeps a modal form from waiting for a user.
    TForm::AlMostrarModal() = [&mostrados](TForm &f) {
        mostrados << f.metaObject()->className();
        f.SetModalResult(TModalResult::mrCancel);
    };
    TKRMTable *t = Tabla(&Formulario(), QStringLiteral("Table1"));
    ASSERT_EQ(t->FieldByName(QStringLiteral("CODIGO"))->AsString(), QStringLiteral("C001"));
    // Set to an invalid time so that a valid one afterwards shows that the handler noted the
    // user's activity.
    MomentoUltimaActividad = QDateTime();

    // Not recorded yet: the user is asked.
    nucleo->DataSetAfterPostStandard(t);
    EXPECT_EQ(mostrados, QStringList{QStringLiteral("TfGENERESP")});
    EXPECT_TRUE(MomentoUltimaActividad.isValid());

    // The record's key is company 1 and code C001. It counts as already recorded whether or not a
    // bar closes it, so both spellings must silence the question.
    for (const char *clave : {"1|C001|", "1|C001"}) {
        // The earlier spelling is deleted before the next one is inserted; otherwise the first row
        // could hide a failure with the second.
        mostrados.clear();
        Ejecutar(QStringLiteral("DELETE FROM RESPDOC"));
        Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla) VALUES ('ARTICULO', '%1')")
                     .arg(QLatin1String(clave)));
        nucleo->DataSetAfterPostStandard(t);
        EXPECT_TRUE(mostrados.isEmpty()) << clave;
    }

    // Switched off: nothing is asked.
    mostrados.clear();
    Ejecutar(QStringLiteral("DELETE FROM RESPDOC"));
    // The record is missing again, just as when the question was asked at the start, so only this
    // switch can explain the silence.
    ResponsabilidadDocumentalActivada = QStringLiteral("NO");
    nucleo->DataSetAfterPostStandard(t);
    EXPECT_TRUE(mostrados.isEmpty());
    TForm::AlMostrarModal() = nullptr;
}

TEST_F(Manejadores, DespuesDeGrabarUnaTablaGeneralNoPideNada)
{
    Ejecutar(QStringLiteral("CREATE TABLE RESPDOC (NombreTabla VARCHAR(40) NOT NULL, ClaveTabla VARCHAR(100) NOT NULL)"));
    Ejecutar(QStringLiteral("CREATE TABLE USUARIO (Codigo INT NOT NULL, Nombre VARCHAR(40) NULL, "
                            "CONSTRAINT USUARIO_Clave1 PRIMARY KEY (Codigo))"));
    Ejecutar(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre) VALUES (1, 'Ana')"));
    // The user-field definitions live in the general database.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("CREATE TABLE CAMPOUSR (NombreTabla VARCHAR(30) NOT NULL, OrdenCampo INT NOT NULL, "
                            "NombreCampo VARCHAR(30) NULL, TipoCampo VARCHAR(20) NULL, LongitudCampo INT NULL, "
                            "NombreTablaConexion VARCHAR(30) NULL, "
                            "CONSTRAINT CAMPOUSR_Clave1 PRIMARY KEY (NombreTabla, OrdenCampo))"));
    // Both tables get a user field defined. Otherwise USUARIO could stay silent merely because it
    // had nothing to ask for.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO CAMPOUSR VALUES ('ARTICULO', 1, 'NOMBRE', 'Alfanumerico', 40, NULL)"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO CAMPOUSR VALUES ('USUARIO', 1, 'Nombre', 'Alfanumerico', 40, NULL)"));
    ResponsabilidadDocumentalActivada = QStringLiteral("SI");
    CrearTablaParamGenerales(*nucleo->Database);
    Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, SolicitarCamposUsuario) VALUES (1, 'SI')"));
    TKRMTable *parametros = modulo->ParamGenerales;
    // The module's parameter table is closed before its connection and name change, then reopened
    // on the row that turns the user field request on.
    parametros->Close();
    parametros->SetConnection(nucleo->Database);
    parametros->SetTableName(QStringLiteral("PARAGENE"));
    parametros->Open();
    ASSERT_EQ(parametros->FieldByName(QStringLiteral("SolicitarCamposUsuario"))->AsString(), QStringLiteral("SI"));
    QStringList mostrados;
    TForm::AlMostrarModal() = [&mostrados](TForm &f) {
        mostrados << f.metaObject()->className();
        f.SetModalResult(TModalResult::mrCancel);
    };
    TKRMTable *usuarios = Tabla(&Formulario(), QStringLiteral("Table1"), QStringLiteral("USUARIO"));
    nucleo->DataSetAfterPostStandard(usuarios);
    EXPECT_TRUE(mostrados.isEmpty());

    // A company table asks for the user fields first.
    TKRMTable *articulos = Tabla(&Formulario(), QStringLiteral("Table2"));
    nucleo->DataSetAfterPostStandard(articulos);
    // Looks for the form among those shown and not for an exact list, since other questions may
    // follow the user fields.
    EXPECT_TRUE(mostrados.contains(QStringLiteral("TfGENEVLIS"))) << mostrados.join(QLatin1Char(','))
                                                                  .toStdString();

    // The invoice form's tables are left alone.
    mostrados.clear();
    TForm facturas;
    // The table is the same ARTICULO that asked for its user fields a moment ago, so the form's
    // name is what makes the difference.
    facturas.setObjectName(QStringLiteral("fFACTFAC3"));
    nucleo->DataSetAfterPostStandard(Tabla(&facturas, QStringLiteral("Table1")));
    EXPECT_TRUE(mostrados.isEmpty());
    TForm::AlMostrarModal() = nullptr;
}

TEST_F(Manejadores, AntesDeEliminarLosAsociadosPuedenRechazarlo)
{
    TKRMTable *t = Tabla(&Formulario(), QStringLiteral("Table1"));
    MomentoUltimaActividad = QDateTime();
    // Without the module's service for dependent records the delete is not let through.
    ServiciosModuloDatos().eliminarRegistrosAsociados = nullptr;
    // Caught by hand and not with EXPECT_THROW because the exception's content is checked too: it
    // must name the operation that is not available.
    try {
        nucleo->DataSetBeforeDeleteStandard(t);
        ADD_FAILURE() << "a delete went on without its dependent records";
    } catch (const ENoDisponible &e) {
        EXPECT_EQ(e.Operacion(), QStringLiteral("TModuloDatos.EliminarRegistrosAsociados"));
    }
    // The time was noted although the delete was refused, so it is stamped before the dependent
    // records are handled.
    EXPECT_TRUE(MomentoUltimaActividad.isValid());

    TKRMTable *recibida = nullptr;
    ServiciosModuloDatos().eliminarRegistrosAsociados = [&recibida](TKRMTable *tabla) {
        recibida = tabla;
        // Answering false means that the dependent records could not be removed. The handler turns
        // that into EAbort, which stops the delete.
        return false;
    };
    EXPECT_THROW(nucleo->DataSetBeforeDeleteStandard(t), EAbort);
    EXPECT_EQ(recibida, t);

    // The general database's tables and other data sets are deleted without checks.
    recibida = nullptr;
    // Only the database name changes here. The service would still refuse, so the null `recibida`
    // at the end proves that it was not even consulted for this table or for the query, which is
    // not a TKRMTable.
    t->SetDatabaseName(nucleo->DatabaseGeneral->DatabaseName());
    EXPECT_NO_THROW(nucleo->DataSetBeforeDeleteStandard(t));
    TADOQuery consulta(nullptr, false);
    EXPECT_NO_THROW(nucleo->DataSetBeforeDeleteStandard(&consulta));
    EXPECT_EQ(recibida, nullptr);
}

TEST_F(Manejadores, UnDocumentoImpresoSegunElControlDeImpresion)
{
    Ejecutar(QStringLiteral("CREATE TABLE CTRLIMPR (Id INT NOT NULL, NombreTabla VARCHAR(40) NOT NULL, "
                            "ClaveRegistro VARCHAR(100) NOT NULL, Fecha DATETIME NULL, Hora DATETIME NULL)"));
    // The doubled apostrophe is SQL quoting, so the stored key is 1|F'01. Finding it again
    // requires the handler to quote the key correctly in its own statement.
    Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, NombreTabla, ClaveRegistro) VALUES (1, 'FACTURA', '1|F''01')"));
    const QString impreso = QStringLiteral("1|F'01");
    const QString aviso = QStringLiteral("A|¡El documento actual no puede ser eliminado porque ha sido impreso previamente!");
    const QString pregunta = QStringLiteral("C|¡El documento actual ha sido impreso previamente! ¿Está seguro de que desea eliminarlo?");

    struct Caso
    {
        QString modo, clave, respuesta;
        bool eliminar;
        QStringList dialogos;
    };
    // "Ninguno" lets even a printed document go, and "Bloqueo" stops only one whose key is
    // recorded. Both blocking modes give a notice without a choice, while "Advertencia" asks and
    // follows the answer.
    const QList<Caso> casos = {
        {QStringLiteral("Ninguno"), impreso, QString(), true, {}},
        {QStringLiteral("Bloqueo"), QStringLiteral("1|F02"), QString(), true, {}},
        {QStringLiteral("Bloqueo"), impreso, QString(), false, {aviso}},
        {QStringLiteral("Bloqueo solo para Eliminar"), impreso, QString(), false, {aviso}},
        {QStringLiteral("Advertencia"), impreso, QStringLiteral("NO"), false, {pregunta}},
        {QStringLiteral("Advertencia"), impreso, QStringLiteral("SI"), true, {pregunta}},
    };
    for (const Caso &c : casos) {
        dialogos.clear();
        // Only the warning cases supply an answer; the others expect no question at all.
        respuestas = c.respuesta.isEmpty() ? QStringList() : QStringList{c.respuesta};
        // The function returns nothing: coming back normally means that the delete may go on, and
        // EAbort means that it may not.
        bool eliminado = true;
        try {
            geneinic::ControlImpresionEliminacion(c.modo, QStringLiteral("FACTURA"), c.clave);
        } catch (const EAbort &) {
            eliminado = false;
        }
        EXPECT_EQ(eliminado, c.eliminar) << c.modo.toStdString() << " " << c.respuesta.toStdString();
        EXPECT_EQ(dialogos, c.dialogos) << c.modo.toStdString();
    }
}

TEST_F(Manejadores, CerrarSinRegistrosPendientesNoPreguntaNada)
{
    TForm &f = Formulario();
    Tabla(&f, QStringLiteral("Table1"));
    auto *panel = new TPanel(&f);
    panel->setObjectName(QStringLiteral("PanelPopupMainMenu1"));
    // A QPointer becomes null when its object is destroyed, which lets the test see that the
    // handler deleted the panel without touching a dangling pointer.
    QPointer<TPanel> vigia(panel);
    // The flag goes in as true and comes back false when the form has to stay open.
    bool cerrar = true;
    nucleo->FormCloseQueryStandard(&f, cerrar);
    EXPECT_TRUE(cerrar);
    EXPECT_TRUE(dialogos.isEmpty());
    // What the form configuration added goes with the closing.
    EXPECT_TRUE(vigia.isNull());
}

TEST_F(Manejadores, CerrarCancelandoLaGrabacion)
{
    TForm &f = Formulario();
    TKRMTable *nuevo = Tabla(&f, QStringLiteral("Table1"));
    TKRMTable *editado = Tabla(&f, QStringLiteral("Table2"));
    nuevo->Append();
    nuevo->FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Nuevo"));
    editado->Edit();
    editado->FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Cambiado"));
    // The question is whether to cancel the posting, so "SI" throws the changes away. One answer
    // covers both tables.
    respuestas = {QStringLiteral("SI")};
    bool cerrar = true;
    nucleo->FormCloseQueryStandard(&f, cerrar);
    EXPECT_TRUE(cerrar);
    ASSERT_EQ(dialogos.size(), 1);
    // The text is compared exactly: each table name is followed by a comma and a space, the last
    // one too, and two spaces come after the bracket.
    EXPECT_EQ(dialogos.first(), QStringLiteral("C|Hay registros de Artículos (Table1, Table2, )  cuya grabación no ha "
                                               "sido confirmada. ¿Desea cancelar la grabación?"));
    EXPECT_EQ(nuevo->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(editado->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Columna(QStringLiteral("SELECT NOMBRE FROM ARTICULO")), QStringList{QStringLiteral("Uno")});
}

TEST_F(Manejadores, CerrarSinCancelarGrabaYDescartaSoloLoVacio)
{
    TForm &f = Formulario();
    TKRMTable *vacio = Tabla(&f, QStringLiteral("Table1"));
    TKRMTable *editado = Tabla(&f, QStringLiteral("Table2"));
    vacio->Append();
    editado->Edit();
    editado->FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Cambiado"));
    // "NO" means that the pending records must be posted. The appended record in which nothing was
    // typed is dropped without a second question, and the edited one reaches the database; the
    // count of 1 confirms that no blank row was stored.
    respuestas = {QStringLiteral("NO")};
    bool cerrar = true;
    nucleo->FormCloseQueryStandard(&f, cerrar);
    EXPECT_TRUE(cerrar);
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_EQ(vacio->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(editado->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Columna(QStringLiteral("SELECT NOMBRE FROM ARTICULO")), QStringList{QStringLiteral("Cambiado")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), QStringList{QStringLiteral("1")});
}

TEST_F(Manejadores, CerrarSinCancelarNoDescartaLoEscritoSinPreguntar)
{
    TForm &f = Formulario();
    TKRMTable *sinClave = Tabla(&f, QStringLiteral("Table1"));
    TKRMTable *editado = Tabla(&f, QStringLiteral("Table2"));
    sinClave->Append();
    sinClave->FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Escrito"));
    editado->Edit();
    editado->FieldByName(QStringLiteral("NOMBRE"))->SetAsString(QStringLiteral("Cambiado"));
    // NOMBRE was typed but the key field EMPRESA is empty. The record can neither be posted nor
    // dropped in silence, so the user decides about it separately.
    const QString descartar = QStringLiteral(
        "C|El registro de Table1 no puede grabarse porque el campo EMPRESA está vacío. ¿Desea descartarlo?");

    // Kept: the form stays open with both records as they were.
    respuestas = {QStringLiteral("NO"), QStringLiteral("NO")};
    bool cerrar = true;
    nucleo->FormCloseQueryStandard(&f, cerrar);
    EXPECT_FALSE(cerrar);
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_EQ(dialogos.at(1), descartar);
    EXPECT_EQ(sinClave->State(), TDataSetState::dsInsert);
    EXPECT_EQ(sinClave->FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Escrito"));
    // The valid record is still being edited, so the doubtful ones are settled before anything is
    // posted. Posting as it goes would leave half of the changes saved on a form that stays open.
    EXPECT_EQ(editado->State(), TDataSetState::dsEdit);

    // Discarded on purpose: the other record is posted.
    dialogos.clear();
    // The same two pending records are closed again, now agreeing to discard the incomplete one;
    // only the edited name is stored.
    respuestas = {QStringLiteral("NO"), QStringLiteral("SI")};
    cerrar = true;
    nucleo->FormCloseQueryStandard(&f, cerrar);
    EXPECT_TRUE(cerrar);
    EXPECT_EQ(dialogos.size(), 2);
    EXPECT_EQ(sinClave->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Columna(QStringLiteral("SELECT NOMBRE FROM ARTICULO")), QStringList{QStringLiteral("Cambiado")});
}

TEST_F(Manejadores, CerrarConUnaGrabacionQueFallaDejaElFormularioAbierto)
{
    TForm &f = Formulario();
    TKRMTable *t = Tabla(&f, QStringLiteral("Table1"));
    t->Append();
    t->FieldByName(QStringLiteral("EMPRESA"))->SetValue(Variant(1));
    // Together with company 1 this repeats the key of the existing row, so the post fails in the
    // database and not in an earlier check for empty fields.
    t->FieldByName(QStringLiteral("CODIGO"))->SetAsString(QStringLiteral("C001")); // already there
    respuestas = {QStringLiteral("NO")};
    bool cerrar = true;
    // The error is passed to the caller and the record stays in insert state, so what was typed is
    // not lost and can be corrected.
    EXPECT_ANY_THROW(nucleo->FormCloseQueryStandard(&f, cerrar));
    EXPECT_EQ(t->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Columna(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")), QStringList{QStringLiteral("1")});
}

TEST_F(Manejadores, CambiarDeEmpresaCierraLosFormulariosDeLasAreas)
{
    auto crear = [](const QString &nombre) {
        auto *f = new TForm();
        f->setObjectName(nombre);
        // The forms have no parent, so they die only if the kernel deletes them or the test does.
        // The QPointer tells which ones are gone.
        return QPointer<TForm>(f);
    };
    QPointer<TForm> principal = crear(QStringLiteral("fOPROMENU"));
    QPointer<TForm> area = crear(QStringLiteral("fOPROOFER"));
    QPointer<TForm> parametros = crear(QStringLiteral("fGENEPARA"));
    QPointer<TForm> busqueda = crear(QStringLiteral("fGENEBUSC"));
    QPointer<TModuloDatos> modulo2 = new TModuloDatos(QCoreApplication::instance());
    // The main window is recognised through this hook and spared, although its name begins like
    // that of the area form that gets closed.
    HooksGeneruti().formularioPrincipal = [&principal] { return principal.data(); };

    nucleo->CierraFormsAplicacion();
    EXPECT_TRUE(area.isNull());
    EXPECT_TRUE(parametros.isNull());
    EXPECT_TRUE(modulo2.isNull());
    EXPECT_FALSE(principal.isNull());
    EXPECT_FALSE(busqueda.isNull());
    EXPECT_NE(nucleo.get(), nullptr);
    // Both forms survived and nobody owns them, so the test frees them itself.
    delete principal;
    delete busqueda;
}

TEST_F(Manejadores, CerrarLaVentanaPrincipalRegistraLosProgramasDeLasAreas)
{
    QStringList registro;
    ServiciosModuloDatos().registrarAccesoAPrograma = [&registro](QWidget *f, const QString &accion) {
        registro << f->objectName() + u':' + accion;
    };
    std::vector<std::unique_ptr<TForm>> forms;
    for (const char *nombre : {"fOPROOFER", "fGENEBUSC", "fGENEGANA"}) {
        forms.push_back(std::make_unique<TForm>());
        forms.back()->setObjectName(QString::fromLatin1(nombre));
    }
    nucleo->FormCloseMenu(nullptr, nullptr);
    // Sorted because the order in which the open forms are visited is not part of what is tested.
    // The search form, fGENEBUSC, must be absent from the list.
    registro.sort();
    EXPECT_EQ(registro, (QStringList{QStringLiteral("fGENEGANA:Close"), QStringLiteral("fOPROOFER:Close")}));
}

TEST_F(Manejadores, CerrarLaVentanaPrincipalAsignaLosControlesNoVisibles)
{
    ModoAdministradorActivado = QStringLiteral("SI");
    ControlesNoVisibles = {QStringLiteral("fOPROARTI.EditNombre"), QStringLiteral("fOPROARTI.Grid1")};
    // User 4 already has one hidden control. The stored list ends in a comma, so new names can be
    // added straight after it.
    QHash<QString, QString> configuracion{{QStringLiteral("4"), QStringLiteral("fX.Y,")}};
    ServiciosModuloDatos().leerConfiguracionUsuario = [&configuracion](const QString &u, const QString &v, const QString &) {
        EXPECT_EQ(v, QStringLiteral("ControlesNoVisibles"));
        return configuracion.value(u);
    };
    ServiciosModuloDatos().grabarConfiguracionUsuario = [&configuracion](const QString &u, const QString &, const QString &valor) {
        configuracion[u] = valor;
    };
    // "NO" to the list; the prompt is answered with the codes.
    responder = [](TfGENEMENS &) {
        if (MensajeTipo == QLatin1String("P")) {
            // Users 4 and 5 get the controls, the empty entry between the two commas is skipped,
            // and 6, with no comma after it, is not written.
            MensajeRespuesta = QStringLiteral("4,5,,6");
            return int(TfGENEMENS::mrOk);
        }
        return int(TfGENEMENS::mrNo);
    };
    nucleo->FormCloseMenu(nullptr, nullptr);
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_EQ(dialogos.at(0), QStringLiteral("C|¿Desea ver la Lista de Controles No Visibles?"));
    // The new names are added to what user 4 had, while user 5, who had nothing stored, gets just
    // the two new ones. Both lists keep the closing comma.
    EXPECT_EQ(configuracion.value(QStringLiteral("4")), QStringLiteral("fX.Y,fOPROARTI.EditNombre,fOPROARTI.Grid1,"));
    EXPECT_EQ(configuracion.value(QStringLiteral("5")), QStringLiteral("fOPROARTI.EditNombre,fOPROARTI.Grid1,"));
    EXPECT_FALSE(configuracion.contains(QStringLiteral("6")));
    // The list is global, so it is emptied to keep these controls out of later tests.
    ControlesNoVisibles.clear();
}
