// The print-format maintenance: the checks of a saved format, the type list that grows, the
// simulation of a new format, the format text file byte for byte, the read-only form of a user
// without the right, the opening in context on the chosen format and the print history.
#include "tests/genew/GenelimpPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/Geneimpr.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/GeneinicContextoImpresos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTabWidget>

namespace {

// Exercises the format maintenance form on two stored formats, F1 and F2, that SetUp writes. Abrir
// opens the form on its first record with an empty log of dialogs, Nuevo types and accepts a
// record, and ControlGeneral sets the general print control that decides how strictly a format is
// checked on saving. The tests then compare the form's state, the rows read by SQL, the messages
// and the files written. Several of them change global state, which TearDown puts back.
class ConfiguracionImpresos : public MotorImpresion
{
protected:
    void SetUp() override
    {
        MotorImpresion::SetUp();
        // Stops here when the base SetUp skipped or failed, as the data module may then be
        // missing.
        if (IsSkipped() || HasFatalFailure()) return;
        Formato(QStringLiteral("F1"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO"));
        Formato(QStringLiteral("F2"), QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;DOS"));
        ControlGeneral(QString());
        dialogos.clear();
    }
    void TearDown() override
    {
        // Goes first, while the objects the form works with still exist. If a test has already
        // deleted the form, the QPointer is null and the delete does nothing.
        delete forma.data();
        TForm::AlMostrarModal() = nullptr;
        // An empty factory undoes the registration made by the Ctrl+P test, so that it does not
        // carry over to others.
        RegistrarClaseFormulario(QStringLiteral("TfGENEIMPR"), TFabricaFormulario());
        ModoContextoImpresos.clear();
        // Empties the list of refused processes that the read-only test fills. The pointer is
        // checked because TearDown also runs after a skipped SetUp.
        if (ModuloDatos)
            ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
        MotorImpresion::TearDown();
    }
    void ControlGeneral(const QString &modo)
    {
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        // Just after opening, the end of the table means that it has no row, so one is added;
        // otherwise the current row is changed.
        if (p->Eof()) p->Append();
        else p->Edit();
        p->FieldByName(QStringLiteral("ControlImpresionGeneral"))->SetAsString(modo);
        p->Post();
    }
    TfGENEIMPR &Abrir()
    {
        forma = new TfGENEIMPR();
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    // A new format typed in the form and accepted.
    static void Nuevo(TfGENEIMPR &f, const QString &codigo, std::initializer_list<std::pair<const char *, const char *>> valores)
    {
        f.AgregarClick(f.pbAgregar);
        f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(codigo);
        for (const auto &[campo, valor] : valores)
            f.Table1->FieldByName(QString::fromLatin1(campo))->SetAsString(QString::fromUtf8(valor));
        // A save opens another blank record and a refused one stays in edit, so callers cancel
        // before going on to the next format.
        f.pbConformeClick(f.pbConforme);
    }
    // Columns are joined by a bar and rows by a line end; no rows give an empty string, which the
    // tests use to tell that a format was not saved.
    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).join(u'\n'); }

    QPointer<TfGENEIMPR> forma;
};

TEST_F(ConfiguracionImpresos, ValoresInicialesYValidacionDelControlDeImpresion)
{
    TfGENEIMPR &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Configuración de Impresos"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabInstrucciones);
    EXPECT_EQ(f.EditImpresoraPorDefecto->Items(),
              (QStringList{"Predeterminada", "Ninguna", "Laser", "Matricial"}));
    EXPECT_TRUE(f.EditTablaControlImpresion->Items().contains(QStringLiteral("SOLIMAT")));
    EXPECT_FALSE(f.EditTablaControlImpresion->Items().contains(QStringLiteral("EMPRESA")));
    f.AgregarClick(f.pbAgregar);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    // The code can be typed while the record is new; once the insertion is cancelled the box is
    // read-only again.
    EXPECT_FALSE(f.EditCodigo->ReadOnly());
    const auto valor = [&](const char *c) { return f.Table1->FieldByName(QString::fromLatin1(c))->AsString(); };
    // The print control starts empty, which is what makes the later cases without a modality fail
    // when control is on.
    EXPECT_EQ(QStringList({valor("TipoDocumento"), valor("Modo"), valor("Formato"), valor("ImpresoraPorDefecto"),
                           valor("ControlImpresion")}),
              (QStringList{"Otro", "Grafico", "A4", "Predeterminada", ""}));
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_TRUE(f.EditCodigo->ReadOnly());

    // "ASCII" has no paper.
    Nuevo(f, QStringLiteral("TXT"), {{"Modo", "ASCII"}, {"Formato", "A4"}});
    // The paper typed was A4; saving replaces it because of the mode.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Modo, Formato FROM IMPRESO WHERE Codigo = 'TXT'")), QStringLiteral("ASCII|Sin Formato"));
    f.pbCancelarClick(f.pbCancelar);

    // A null aviso means that the format must be saved. With the general control at Ninguno or
    // empty, nothing is demanded. With Advertencia a modality is needed first, and then a table:
    // A1 lacks the first, A2 has one but lacks the second, even though its modality is Ninguno,
    // and A3 has both.
    const struct
    {
        const char *general, *codigo, *modo, *tabla, *aviso;
    } casos[] = {
        {"Ninguno", "N1", "", "", nullptr},
        {"", "N2", "", "", nullptr},
        {"Advertencia", "A1", "", "", "A|¡Debe indicar una modalidad para el Control de Impresión!"},
        {"Advertencia", "A2", "Ninguno", "", "A|¡Debe indicar una tabla para el Control de Impresión!"},
        {"Advertencia", "A3", "Bloqueo", "PEDIDOC", nullptr},
    };
    for (const auto &c : casos) {
        // The form is already open when this changes, so the cases also show that the setting is
        // looked up when saving and not kept from the opening.
        ControlGeneral(QString::fromUtf8(c.general));
        dialogos.clear();
        Nuevo(f, QString::fromLatin1(c.codigo), {{"ControlImpresion", c.modo}, {"TablaControlImpresion", c.tabla}});
        const bool grabado = !Valor(QStringLiteral("SELECT Codigo FROM IMPRESO WHERE Codigo = '%1'").arg(QLatin1String(c.codigo))).isEmpty();
        EXPECT_EQ(grabado, c.aviso == nullptr) << c.codigo;
        EXPECT_EQ(dialogos, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList()) << c.codigo;
        // Drops the refused record or the blank one left by a save, so that each case starts
        // afresh.
        f.pbCancelarClick(f.pbCancelar);
    }
}

TEST_F(ConfiguracionImpresos, UnTipoNuevoSeOfreceDespues)
{
    TfGENEIMPR &f = Abrir();
    EXPECT_TRUE(f.EditTipoDocumento->Items().contains(QStringLiteral("Solicitud Material")));
    // The list opens with an empty entry.
    EXPECT_EQ(f.EditTipoDocumento->Items().first(), QString());
    EXPECT_FALSE(f.EditTipoDocumento->Items().contains(QStringLiteral("Nota Interna")));
    Nuevo(f, QStringLiteral("NI"), {{"TipoDocumento", "Nota Interna"}});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoDocumento FROM IMPRESO WHERE Codigo = 'NI'")), QStringLiteral("Nota Interna"));
    // Read from the same open form: the new type has to appear on saving, without reopening.
    const QStringList tipos = f.EditTipoDocumento->Items();
    ASSERT_TRUE(tipos.contains(QStringLiteral("Nota Interna")));
    // In its place in the sorted list.
    EXPECT_LT(tipos.indexOf(QStringLiteral("Nomina E-Mail")), tipos.indexOf(QStringLiteral("Nota Interna")));
    EXPECT_LT(tipos.indexOf(QStringLiteral("Nota Interna")), tipos.indexOf(QStringLiteral("Oferta Cliente")));
    EXPECT_EQ(tipos.count(QStringLiteral("Nota Interna")), 1);
    f.pbCancelarClick(f.pbCancelar);
    // A second form builds its list anew, which shows that the type comes from the stored formats
    // and not from what the first box remembered.
    delete forma.data();
    EXPECT_TRUE(Abrir().EditTipoDocumento->Items().contains(QStringLiteral("Nota Interna")));
}

TEST_F(ConfiguracionImpresos, F9GrabaYSimulaElFormatoNuevoSinHistorial)
{
    // Print control on: a simulation still records nothing.
    ControlGeneral(QStringLiteral("Bloqueo"));
    QStringList simulados;
    // Both globals are noted at the moment of the preview because the caller's name is cleared
    // again afterwards.
    TfGENELIMP::AlPrevisualizar() = [&](TfGENELIMP &) { simulados << CodigoImpresoActual + u'|' + FormularioLlamadorImpreso; };
    TfGENEIMPR &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("NUEVO"));
    // Modality and table are filled in because the general control is on and the save before the
    // simulation would be refused without them.
    f.Table1->FieldByName(QStringLiteral("ControlImpresion"))->SetAsString(QStringLiteral("Bloqueo"));
    f.Table1->FieldByName(QStringLiteral("TablaControlImpresion"))->SetAsString(QStringLiteral("PEDIDOC"));
    f.Table1->FieldByName(QStringLiteral("Instrucciones"))
        ->SetAsString(QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;SIMULADO") + kCRLF
                      + QStringLiteral("Camp=10;20;0;NumeroPedido"));
    int tecla = Qt::Key_F9;
    f.OnKeyDown(&f, tecla, Qt::NoModifier);
    // The key leads to a single preview, of the code just typed and with this form named as the
    // caller.
    EXPECT_EQ(simulados, QStringList{QStringLiteral("NUEVO|fGENEIMPR")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Codigo FROM IMPRESO WHERE Codigo = 'NUEVO'")), QStringLiteral("NUEVO"));
    // Saving left a blank new format open; the caller's mark is gone.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(FormularioLlamadorImpreso.isEmpty());
    // The format itself asks for Bloqueo, so the empty history is due to this being a simulation.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM CTRLIMPR")), QStringLiteral("0"));
    // A format that cannot be saved is not simulated.
    f.pbCancelarClick(f.pbCancelar);
    f.AgregarClick(f.pbAgregar);
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("MAL"));
    dialogos.clear();
    // Goes through the button instead of the key. MAL has no modality, so the save is refused and
    // the count of previews stays at 1.
    f.pbPrevisualizar_SimularClick(f.pbPrevisualizar_Simular);
    EXPECT_EQ(simulados.size(), 1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe indicar una modalidad para el Control de Impresión!")});
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(ConfiguracionImpresos, ImportarYExportarDejanLosMismosBytes)
{
    TfGENEIMPR &f = Abrir();
    // F2 is not the record the form opens on, so importing and exporting must follow the located
    // one.
    ASSERT_TRUE(f.LocalizarImpreso(QStringLiteral("F2")));
    // Accents, the euro sign, the bytes the code page leaves undefined, a lone LF and no final
    // line end.
    QByteArray bytes("[CABECERA]\r\nText=10;10;0;Direcci\xf3n \x80 \xd1u\xf1" "e\x81\x8d\x8f\x90\x9d\nText=1;1;0;fin");
    const QString entrada = dir.filePath(QStringLiteral("entrada.txt"));
    const QString salida = dir.filePath(QStringLiteral("salida.TXT"));
    {
        // The enclosing block closes the file, and so writes it out, before the form reads it.
        QFile a(entrada);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(bytes);
    }
    ASSERT_TRUE(f.ImportarInstrucciones(entrada));
    // Importing changes the record in the form; this stores it, so the query below can find it.
    f.pbConformeClick(f.pbConforme);
    // The text must be stored as characters, not as raw bytes: F3 has become ó, 80 the euro sign,
    // and D1 and F1 the two letters of Ñuñe.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Codigo FROM IMPRESO WHERE Instrucciones LIKE '%Dirección € Ñuñe%'")),
              QStringLiteral("F2"));
    // Reopening makes the export read what the database holds instead of the record in memory. The
    // position is lost with it, so F2 is located again.
    f.Table1->Close();
    f.Table1->Open();
    ASSERT_TRUE(f.LocalizarImpreso(QStringLiteral("F2")));
    ASSERT_TRUE(f.ExportarInstrucciones(salida));
    QFile s(salida);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    // Comparing whole files catches a lone LF turned into CRLF, a line end added at the close, or
    // an undefined byte replaced by a question mark.
    EXPECT_EQ(s.readAll(), bytes);
    // A file that cannot be read leaves the format as it was.
    EXPECT_FALSE(f.ImportarInstrucciones(dir.filePath(QStringLiteral("no-existe.txt"))));
    // The folder does not exist, so the file cannot be created and the export reports it by
    // returning false.
    EXPECT_FALSE(f.ExportarInstrucciones(dir.filePath(QStringLiteral("no-existe/salida.txt"))));
}

TEST_F(ConfiguracionImpresos, SinModificarImpresosTodoEsDeSoloLectura)
{
    // The setting lists what the user may not do, so naming the process there takes the right
    // away. It is written before the form opens because the form is already read-only when Abrir
    // returns.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"),
                                            QStringLiteral("Modificar Impresos"));
    TfGENEIMPR &f = Abrir();
    EXPECT_TRUE(f.Table1->ReadOnly());
    // Walks the child widgets instead of naming them, so a data control of these three classes
    // added later is checked as well.
    for (QWidget *w : f.findChildren<QWidget *>()) {
        if (auto *e = qobject_cast<TDBEdit *>(w)) EXPECT_TRUE(e->ReadOnly()) << e->objectName().toStdString();
        if (auto *m = qobject_cast<TDBMemo *>(w)) EXPECT_TRUE(m->ReadOnly()) << m->objectName().toStdString();
        if (auto *c = qobject_cast<TDBComboBox *>(w)) EXPECT_TRUE(c->ReadOnly()) << c->objectName().toStdString();
    }
    EXPECT_FALSE(f.pbAgregar->isEnabled());
    EXPECT_FALSE(f.pbImportar->isEnabled());
    // An attempt to edit through the table changes nothing.
    EXPECT_ANY_THROW(f.Table1->Edit());
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM IMPRESO WHERE Codigo = 'F1'")), QStringLiteral("Formato F1"));
}

TEST_F(ConfiguracionImpresos, CtrlPAbreModalEnElFormatoElegidoConLaEmpresa)
{
    // The abbreviation becomes the prefix of the window title, giving "ACME: Configuración de
    // Impresos".
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE EMPRESA SET Abreviatura = 'ACME' WHERE Codigo = %1").arg(CodigoEmpresaActual));
    nucleo->BuscarEmpresa = [] { return QString(); };
    // Registers the class under its name, so that the shortcut's code can create the form without
    // the test building it.
    RegistrarClaseFormulario<TfGENEIMPR>(QStringLiteral("TfGENEIMPR"));
    // A listing's format box, focused in its form.
    TForm listado;
    auto *lista = new TDBLookupComboBox(&listado);
    lista->setObjectName(QStringLiteral("EditFormatoImpreso"));
    TKRMTable impresos;
    impresos.SetTableName(QStringLiteral("IMPRESO"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&impresos));
    TKRMDataSource fuente;
    fuente.SetDataSet(&impresos);
    lista->SetListSource(&fuente);
    lista->SetKeyField(QStringLiteral("Codigo"));
    lista->SetListField(QStringLiteral("Descripcion"));
    // Chooses the second format, so that landing on it cannot be confused with opening on the
    // first record.
    lista->SetKeyValue(QStringLiteral("F2"));
    QStringList vistos;
    TForm::AlMostrarModal() = [&](TForm &f) {
        auto *impr = qobject_cast<TfGENEIMPR *>(&f);
        ASSERT_NE(impr, nullptr);
        // Taken while the form is up, since the context mode is empty again once it closes. The
        // last value is 1 when the form has the normal style.
        vistos << f.windowTitle() << impr->Table1->FieldByName(QStringLiteral("Codigo"))->AsString()
               << ModoContextoImpresos << QString::number(int(f.FormStyle() == TFormStyle::fsNormal));
        CapturarWidget(f, QStringLiteral("fGENEIMPR"), QSize(720, 520));
        f.SetModalResult(TModalResult::mrOk);
    };
    lista->setFocus();
    // The listing is never shown, but focusWidget still gives the child that last asked for the
    // focus, which the shortcut depends on.
    ASSERT_EQ(listado.focusWidget(), lista);
    int tecla = Qt::Key_P;
    nucleo->FormKeyDownStandard(&listado, tecla, Qt::ControlModifier);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(vistos, (QStringList{"ACME: Configuración de Impresos", "F2", "Contexto", "1"}));
    EXPECT_TRUE(ModoContextoImpresos.isEmpty());
    // No instance may be left among the top-level windows: the form opened in context has to be
    // freed after it closes.
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TfGENEIMPR *>(w), nullptr);

    // Without the company's abbreviation the form closes by itself.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE EMPRESA SET Abreviatura = NULL WHERE Codigo = %1").arg(CodigoEmpresaActual));
    vistos.clear();
    // With no hook left to answer, the call below returns because the form closes itself.
    TForm::AlMostrarModal() = nullptr;
    auto *otra = new TDBLookupComboBox();
    // Calls the entry directly, with a box that has no list and no chosen format.
    AbrirImpresosEnContexto(otra);
    EXPECT_TRUE(ModoContextoImpresos.isEmpty());
    delete otra;
}

TEST_F(ConfiguracionImpresos, HistorialDelFormatoPorFechaHoraEId)
{
    // The rows are given out of order on purpose. Id 3 has an earlier hour than 1 and 2 but a
    // later date, so the date must weigh first; 1 and 2 share date and hour, so the Id decides.
    // The hours carry 1899-12-30, the zero day of a TDateTime.
    const char *filas[] = {
        "(3, 'F1', 'PEDIDOC', '7', '2026-03-02', '1899-12-30 09:00:00', 'ana')",
        "(1, 'F1', 'PEDIDOC', '7', '2026-03-01', '1899-12-30 10:00:00', 'luis')",
        "(2, 'F1', 'PEDIDOC', '8', '2026-03-01', '1899-12-30 10:00:00', 'luis')",
        "(4, 'F2', 'PEDIDOC', '9', '2026-03-01', '1899-12-30 08:00:00', 'eva')",
    };
    for (const char *f : filas)
        Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, CodigoImpreso, NombreTabla, ClaveRegistro, Fecha, Hora, CodigoUsuario) "
                                "VALUES ")
                 + QString::fromLatin1(f));
    TfGENEIMPR &f = Abrir();
    // Walks the history of whichever format is current, so it must be called after
    // LocalizarImpreso.
    const auto ids = [&] {
        QStringList r;
        for (f.Historial->First(); !f.Historial->Eof(); f.Historial->Next())
            r << f.Historial->FieldByName(QStringLiteral("Id"))->AsString() + u'|'
                     + f.Historial->FieldByName(QStringLiteral("ClaveRegistro"))->AsString();
        return r;
    };
    ASSERT_TRUE(f.LocalizarImpreso(QStringLiteral("F1")));
    EXPECT_EQ(ids(), (QStringList{"1|7", "2|8", "3|7"}));
    ASSERT_TRUE(f.LocalizarImpreso(QStringLiteral("F2")));
    // Moving to another format is enough to change the history shown; it is not reopened here.
    EXPECT_EQ(ids(), QStringList{"4|9"});
    EXPECT_TRUE(f.Historial->ReadOnly());
    EXPECT_EQ(f.DBGridHistorial->Columns().Count(), 6);
    // The formats keep no electronic documents: the command does nothing.
    dialogos.clear();
    // The command is run both as a slot called by name and through the menu item's event, and
    // neither way may bring up a message.
    QMetaObject::invokeMethod(&f, "DocumentacionElectronica1Click", Q_ARG(QObject *, f.DocumentacionElectronica1));
    f.DocumentacionElectronica1->OnClick(f.DocumentacionElectronica1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
