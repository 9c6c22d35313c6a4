// The standard keys of every form.
#include "tests/genew/ManejadoresPrueba.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/nucleo/GeneinicMensajesAplicacion.h"
#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"

#include <QDateTime>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace {

// A form that publishes the record commands and records their calls.
class FormaDePrueba : public TForm
{
    Q_OBJECT
public:
    QStringList llamadas;
    Q_INVOKABLE void AgregarClick() { llamadas << QStringLiteral("AgregarClick"); }
    Q_INVOKABLE void Eliminar1Click() { llamadas << QStringLiteral("Eliminar1Click"); }
    Q_INVOKABLE void Buscar1Click() { llamadas << QStringLiteral("Buscar1Click"); }
    Q_INVOKABLE void FiltrarRegistros1Click() { llamadas << QStringLiteral("FiltrarRegistros1Click"); }
    Q_INVOKABLE void pbCancelarClick() { llamadas << QStringLiteral("pbCancelarClick"); }
    Q_INVOKABLE void BuscarDatosDBEdit(QObject *Sender)
    {
        llamadas << QStringLiteral("BuscarDatosDBEdit:") + (Sender ? Sender->objectName() : QString());
    }
    Q_INVOKABLE void Grid1EditButtonClick(QObject *Sender)
    {
        llamadas << QStringLiteral("Grid1EditButtonClick:") + Sender->objectName();
    }
    Q_INVOKABLE void DocumentacionElectronica1Click(QObject *Sender)
    {
        llamadas << QStringLiteral("DocumentacionElectronica1Click:") + Sender->objectName();
    }
};

// The maintenance form of the articles, the destination of their codes.
class TfPRUEBAARTI : public TForm
{
    Q_OBJECT
};

// A form that publishes nothing.
class FormaSinMetodos : public TForm
{
    Q_OBJECT
};

class Teclas : public ManejadoresPrueba
{
protected:
    void SetUp() override
    {
        ManejadoresPrueba::SetUp();
        if (IsSkipped()) return;
        form.setObjectName(QStringLiteral("fOPROARTI"));
        form.SetKeyPreview(true);
        edit = Control<TEdit>(QStringLiteral("EditCodigo"));
        memo = Control<QPlainTextEdit>(QStringLiteral("MemoNotas"));
        form.show();
        QApplication::processEvents();
        dialogos.clear();
    }
    void TearDown() override
    {
        IntroComoTabulador = true;
        DesactivarPuntoPorComaDecimal = false;
        ListadoCancelado = false;
        UltimaTeclaPulsada = 0;
        ManejadoresPrueba::TearDown();
    }

    template <class C>
    C *Control(const QString &nombre)
    {
        auto *c = new C(&form);
        c->setObjectName(nombre);
        c->show();
        return c;
    }

    // The key as a form passes it on, with the control that has the focus.
    int Pulsar(QWidget *foco, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        if (foco) foco->setFocus();
        nucleo->FormKeyDownStandard(&form, tecla, mods);
        return tecla;
    }
    QChar Escribir(QWidget *foco, QChar c)
    {
        if (foco) foco->setFocus();
        nucleo->FormKeyPressStandard(&form, c);
        return c;
    }

    FormaDePrueba form;
    TEdit *edit = nullptr;
    QPlainTextEdit *memo = nullptr;
};

} // namespace

// A key whose service is not offered yet (dictation, print formats) says so instead of doing
// nothing; the user is told once per key.
TEST_F(Teclas, UnaTeclaSinServicioDiceQueNoEstaDisponible)
{
    const auto dictado = DialogosNucleo().alternarDictado;
    DialogosNucleo().alternarDictado = nullptr;
    Pulsar(edit, Qt::Key_F7);
    DialogosNucleo().alternarDictado = dictado;
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("no está disponible"))) << dialogos.first().toStdString();
    EXPECT_TRUE(dialogos.first().contains(QStringLiteral("AlternarDictado"))) << dialogos.first().toStdString();
    dialogos.clear();
    Pulsar(edit, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_TRUE(dialogos.isEmpty());
}

// F7 hands the form's active control to dictation.
TEST_F(Teclas, F7AlternaElDictadoDelControlActivo)
{
    const auto dictado = DialogosNucleo().alternarDictado;
    QList<QWidget *> controles;
    DialogosNucleo().alternarDictado = [&](QWidget *c) { controles << c; };
    Pulsar(memo, Qt::Key_F7);
    Pulsar(edit, Qt::Key_F7);
    Pulsar(edit, Qt::Key_F7, Qt::ControlModifier);
    DialogosNucleo().alternarDictado = dictado;
    EXPECT_EQ(controles, (QList<QWidget *>{memo, edit}));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(Teclas, LasTeclasDeFuncionLlamanALosMetodosPublicadosDelFormulario)
{
    struct Caso
    {
        int tecla;
        Qt::KeyboardModifiers mods;
        QStringList llamadas;
    };
    const QList<Caso> casos = {
        {Qt::Key_F5, Qt::NoModifier, {QStringLiteral("AgregarClick")}},
        {Qt::Key_F6, Qt::NoModifier, {QStringLiteral("Eliminar1Click")}},
        {Qt::Key_F11, Qt::NoModifier, {QStringLiteral("Buscar1Click")}},
        {Qt::Key_F12, Qt::NoModifier, {QStringLiteral("FiltrarRegistros1Click")}},
        {Qt::Key_Escape, Qt::NoModifier, {QStringLiteral("pbCancelarClick")}},
        {Qt::Key_Escape, Qt::ShiftModifier, {}},
        {Qt::Key_F5, Qt::ShiftModifier, {}},
        {Qt::Key_F6, Qt::ControlModifier, {}},
        {Qt::Key_F2, Qt::NoModifier, {QStringLiteral("BuscarDatosDBEdit:EditCodigo")}},
    };
    for (const Caso &c : casos) {
        form.llamadas.clear();
        Pulsar(edit, c.tecla, c.mods);
        EXPECT_EQ(form.llamadas, c.llamadas) << c.tecla << " " << int(c.mods);
    }
}

TEST_F(Teclas, EscapeDetieneElListadoConCualquierModificador)
{
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}) {
        ListadoCancelado = false;
        Pulsar(edit, Qt::Key_Escape, mods);
        EXPECT_TRUE(ListadoCancelado) << int(mods);
    }
    ListadoCancelado = false;
    Pulsar(edit, Qt::Key_F5);
    EXPECT_FALSE(ListadoCancelado);
}

TEST_F(Teclas, UnFormularioSinMetodosNoFallaConLasTeclas)
{
    FormaSinMetodos otro;
    for (int tecla : {int(Qt::Key_F5), int(Qt::Key_F6), int(Qt::Key_F11), int(Qt::Key_F12), int(Qt::Key_Escape),
                      int(Qt::Key_F2), int(Qt::Key_F3)}) {
        int k = tecla;
        EXPECT_NO_THROW(nucleo->FormKeyDownStandard(&otro, k, Qt::NoModifier));
    }
}

TEST_F(Teclas, F3LlevaElFocoAlBotonDeAceptarODeGrabar)
{
    auto *grabar = Control<QPushButton>(QStringLiteral("pbGrabar"));
    grabar->show();
    Pulsar(edit, Qt::Key_F3);
    EXPECT_EQ(form.focusWidget(), grabar);

    auto *aceptar = Control<QPushButton>(QStringLiteral("pbAceptar"));
    aceptar->show();
    Pulsar(edit, Qt::Key_F3);
    EXPECT_EQ(form.focusWidget(), aceptar);
}

TEST_F(Teclas, IntroComoTabuladorSalvoEnLosMemos)
{
    EXPECT_EQ(Pulsar(edit, Qt::Key_Return), int(Qt::Key_Tab));
    EXPECT_EQ(Pulsar(memo, Qt::Key_Return), int(Qt::Key_Return));
    EXPECT_EQ(Pulsar(edit, Qt::Key_Return, Qt::ShiftModifier), int(Qt::Key_Return));
    IntroComoTabulador = false;
    EXPECT_EQ(Pulsar(edit, Qt::Key_Enter), int(Qt::Key_Enter));
}

TEST_F(Teclas, IntroEnUnaCajaPasaAlSiguienteControlYEnUnMemoSaltaDeLinea)
{
    auto *siguiente = Control<TEdit>(QStringLiteral("EditNombre"));
    siguiente->show();
    QWidget::setTabOrder(edit, siguiente);
    EXPECT_EQ(Escribir(edit, u'\r'), QChar());
    QApplication::processEvents();
    EXPECT_EQ(form.focusWidget(), siguiente);

    EXPECT_EQ(Escribir(memo, u'\r'), QChar(u'\r'));
}

TEST_F(Teclas, LaTeclaDecimalDelTecladoNumerico)
{
    Ejecutar(QStringLiteral("CREATE TABLE TURNO (Codigo INT NOT NULL, Entrada DATETIME NULL, Importe FLOAT NULL, "
                            "CONSTRAINT TURNO_Clave1 PRIMARY KEY (Codigo))"));
    Ejecutar(QStringLiteral("INSERT INTO TURNO (Codigo, Importe) VALUES (1, 2)"));
    TKRMTable *t = Tabla(&form, QStringLiteral("Table1"), QStringLiteral("TURNO"));
    auto *fuente = new TDataSource(&form);
    fuente->SetDataSet(t);
    auto *hora = Control<TDBEdit>(QStringLiteral("EditEntrada"));
    hora->SetDataSource(fuente);
    hora->SetDataField(QStringLiteral("Entrada"));
    auto *importe = Control<TDBEdit>(QStringLiteral("EditImporte"));
    importe->SetDataSource(fuente);
    importe->SetDataField(QStringLiteral("Importe"));
    ServiciosModuloDatos().esCampoHora = [](const TField *f) { return f->FieldName() == QLatin1String("Entrada"); };

    struct Caso
    {
        QWidget *control;
        Qt::KeyboardModifiers mods;
        bool desactivado;
        QChar esperado;
    };
    const QList<Caso> casos = {
        {importe, Qt::KeypadModifier, false, u','},
        {edit, Qt::KeypadModifier, false, u','},
        {hora, Qt::KeypadModifier, false, u':'},
        {importe, Qt::KeypadModifier, true, u'.'},
        {hora, Qt::KeypadModifier, true, u':'},
        {importe, Qt::NoModifier, false, u'.'},
        {hora, Qt::NoModifier, false, u'.'},
    };
    for (const Caso &c : casos) {
        DesactivarPuntoPorComaDecimal = c.desactivado;
        Pulsar(c.control, Qt::Key_Period, c.mods);
        EXPECT_EQ(Escribir(c.control, u'.'), c.esperado) << c.control->objectName().toStdString() << " "
                                                         << int(c.mods) << " " << c.desactivado;
    }
}

TEST_F(Teclas, ElBufferGuardaLasPalabrasEscritas)
{
    nucleo->BufferFormKeyDown.clear();
    for (int tecla : {int(Qt::Key_A), int(Qt::Key_B), int(Qt::Key_Space), int(Qt::Key_Tab), int(Qt::Key_C), int(Qt::Key_1)})
        Pulsar(edit, tecla);
    Pulsar(edit, Qt::Key_D, Qt::ShiftModifier);
    EXPECT_EQ(nucleo->BufferFormKeyDown, QStringLiteral("AB|C1|"));

    nucleo->BufferFormKeyDown = QString(10001, u'X');
    Pulsar(edit, Qt::Key_Z);
    EXPECT_EQ(nucleo->BufferFormKeyDown, QStringLiteral("Z"));
}

TEST_F(Teclas, AgregarTextoEstandar)
{
    struct Caso
    {
        QString estandar, actual, esperado;
    };
    const QList<Caso> casos = {
        {QString(), QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("Texto"), QString(), QStringLiteral("Texto")},
        {QStringLiteral("Texto"), QStringLiteral("COD"), QStringLiteral("COD\r\nTexto")},
        {QStringLiteral("Texto\r\n"), QStringLiteral("  COD"), QStringLiteral("COD\r\nTexto")},
        {QStringLiteral("Texto \t"), QString(), QStringLiteral("Texto")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfGENEINIC::AgregarTextoEstandar(c.estandar, c.actual), c.esperado);
}

TEST_F(Teclas, CtrlTAgregaElTextoEstandarDelCodigoEscrito)
{
    ServiciosModuloDatos().getTextoFromTEXTO = [](const QString &codigo) {
        return codigo == QLatin1String("SAL") ? QStringLiteral("Buenos días") : QString();
    };
    edit->setText(QStringLiteral("SAL"));
    Pulsar(edit, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("SAL\r\nBuenos días"));

    edit->setText(QStringLiteral("OTRO"));
    Pulsar(edit, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("OTRO"));
    EXPECT_TRUE(dialogos.isEmpty());

    // In a memo the code is its whole text, each line followed by CR LF.
    QString recibido;
    ServiciosModuloDatos().getTextoFromTEXTO = [&recibido](const QString &codigo) {
        recibido = codigo;
        return QStringLiteral("Fin");
    };
    memo->setPlainText(QStringLiteral("a\nb"));
    Pulsar(memo, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(recibido, QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\nb\nFin"));
}

TEST_F(Teclas, CtrlF5AlternaAgregarConDuplicacion)
{
    auto *agregar = new TMenuItem(&form);
    agregar->setObjectName(QStringLiteral("Agregar"));
    agregar->SetCaption(QStringLiteral("&Agregar"));
    Pulsar(edit, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_TRUE(agregar->Checked());
    EXPECT_EQ(agregar->Caption(), QStringLiteral("&Agregar con Duplicación"));
    Pulsar(edit, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_FALSE(agregar->Checked());
    EXPECT_EQ(agregar->Caption(), QStringLiteral("&Agregar"));
    EXPECT_TRUE(form.llamadas.isEmpty());
}

TEST_F(Teclas, F10PulsaElPrimerElementoHabilitadoConElAtajo)
{
    auto *menu = new TMainMenu(&form);
    QStringList pulsados;
    auto item = [&](TMenuItem *padre, const QString &nombre, bool habilitado) {
        auto *i = new TMenuItem(&form);
        i->setObjectName(nombre);
        i->SetCaption(nombre);
        i->SetShortCut(QKeySequence(Qt::Key_F10));
        i->SetEnabled(habilitado);
        i->OnClick = [&pulsados, nombre](QObject *) { pulsados << nombre; };
        padre->Add(i);
        return i;
    };
    auto *archivo = new TMenuItem(&form);
    archivo->SetCaption(QStringLiteral("Archivo"));
    menu->Items()->Add(archivo);
    item(archivo, QStringLiteral("Inhabilitado"), false);
    item(archivo, QStringLiteral("Habilitado"), true);
    item(archivo, QStringLiteral("Posterior"), true);
    Pulsar(edit, Qt::Key_F10);
    EXPECT_EQ(pulsados, QStringList{QStringLiteral("Habilitado")});

    EXPECT_FALSE(nucleo->EjecutarShortCutMenu(menu->Items(), QKeySequence(Qt::Key_F9)));
}

TEST_F(Teclas, CtrlMAbreLaMensajeriaInterna)
{
    QStringList lanzados;
    geneinic::IniciarProgramaDesacoplado() = [&lanzados](const QString &p, const QStringList &a) {
        lanzados << p + u' ' + a.join(u' ');
        return true;
    };
    CarpetaPrograma = dir.path() + u'/';
    QFile programa(CarpetaPrograma + QStringLiteral("LUDROMA.EXE"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    MensajeriaInternaActivada = QStringLiteral("SI");
    CodigoUsuarioActual = 4;
    Pulsar(edit, Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(lanzados.size(), 1);
    EXPECT_EQ(lanzados.first(), CarpetaPrograma + QStringLiteral("LUDROMA.EXE 4 Indefinida"));
    geneinic::IniciarProgramaDesacoplado() = [](const QString &p, const QStringList &a) {
        return QProcess::startDetached(p, a);
    };
}

TEST_F(Teclas, CtrlDLlamaALaDocumentacionElectronicaConSuElemento)
{
    Pulsar(edit, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(form.llamadas.isEmpty());
    auto *item = new TMenuItem(&form);
    item->setObjectName(QStringLiteral("DocumentacionElectronica1"));
    Pulsar(edit, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(form.llamadas, QStringList{QStringLiteral("DocumentacionElectronica1Click:DocumentacionElectronica1")});
}

TEST_F(Teclas, F8AgregaElControlBajoElRatonEnModoAdministrador)
{
    TForm principal;
    principal.setWindowTitle(QStringLiteral("fOPROARTI.EditCodigo Código del artículo"));
    HooksGeneruti().formularioPrincipal = [&principal] { return &principal; };
    ControlesNoVisibles.clear();
    Pulsar(edit, Qt::Key_F8);
    EXPECT_TRUE(ControlesNoVisibles.isEmpty());

    ModoAdministradorActivado = QStringLiteral("SI");
    Pulsar(edit, Qt::Key_F8);
    Pulsar(edit, Qt::Key_F8);
    principal.setWindowTitle(QStringLiteral("fOPROARTI.EditAlfa"));
    Pulsar(edit, Qt::Key_F8);
    EXPECT_EQ(ControlesNoVisibles,
              (QStringList{QStringLiteral("fOPROARTI.EditAlfa"), QStringLiteral("fOPROARTI.EditCodigo")}));
    ControlesNoVisibles.clear();
}

TEST_F(Teclas, IrARegistroReferenciadoSinDestino)
{
    TKRMTable *t = Tabla(&form, QStringLiteral("Table1"));
    DestinosClavesForaneas = {QStringLiteral("ARTICULO.CODIGO=NIL")};
    EXPECT_FALSE(nucleo->IrARegistroReferenciado(t->FieldByName(QStringLiteral("CODIGO"))));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No hay acceso al registro solicitado desde este contexto")});

    // A class nobody registered gives the same message.
    dialogos.clear();
    DestinosClavesForaneas = {QStringLiteral("*.NOMBRE=TfNOEXISTE")};
    EXPECT_FALSE(nucleo->IrARegistroReferenciado(t->FieldByName(QStringLiteral("NOMBRE"))));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|No hay acceso al registro solicitado desde este contexto")});
    DestinosClavesForaneas.clear();
}

TEST_F(Teclas, LaActividadDelUsuarioYElTecladoEnPantalla)
{
    MomentoUltimaActividad = QDateTime();
    int tecla = Qt::Key_A;
    nucleo->OnKeyUpStandard(&form, tecla, Qt::NoModifier);
    EXPECT_TRUE(MomentoUltimaActividad.isValid());
    MomentoUltimaActividad = QDateTime();
    nucleo->OnMouseMoveStandard(&form, Qt::NoModifier, 1, 2);
    EXPECT_TRUE(MomentoUltimaActividad.isValid());

    nucleo->ActivarKeyPad(&form, QStringLiteral("Posicion=Derecha"));
    EXPECT_TRUE(nucleo->TimerKeyPad->isActive());
    EXPECT_EQ(nucleo->TimerKeyPad->interval(), 100);
    nucleo->TimerKeyPadTimer();
    EXPECT_FALSE(nucleo->TimerKeyPad->isActive());
    EXPECT_NO_THROW(nucleo->DesactivarKeyPad());
}

TEST_F(Teclas, LosAtajosDeLaRejilla)
{
    TKRMTable *t = Tabla(&form, QStringLiteral("Table1"));
    auto *fuente = new TDataSource(&form);
    fuente->SetDataSet(t);
    auto *grid = new TKRMDBGrid(&form);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetDataSource(fuente);
    grid->show();
    grid->SetSelectedIndex(2);
    ASSERT_NE(grid->SelectedField(), nullptr);
    ASSERT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("NOMBRE"));

    QStringList servicios;
    ServiciosModuloDatos().copiarRegistroAlBuffer = [&](TDataSet *d) {
        servicios << QStringLiteral("Copiar:") + d->objectName();
        return QString();
    };
    ServiciosModuloDatos().pegarRegistroDelBuffer = [&](TDataSet *d, const QString &opciones) {
        servicios << QStringLiteral("Pegar:") + d->objectName() + u':' + opciones;
    };
    ServiciosModuloDatos().duplicarValorCampo = [&](TKRMTable *d, const QString &campo, const QString &posicion) {
        servicios << QStringLiteral("Duplicar:") + d->objectName() + u':' + campo + u':' + posicion;
    };
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    Pulsar(grid, Qt::Key_C, ctrlAlt);
    Pulsar(grid, Qt::Key_V, ctrlAlt);  // browsing: nothing to paste into
    Pulsar(grid, Qt::Key_F5, Qt::ShiftModifier);
    t->Edit();
    Pulsar(grid, Qt::Key_V, ctrlAlt);
    Pulsar(grid, Qt::Key_F5, Qt::ShiftModifier);
    t->Cancel();
    EXPECT_EQ(servicios, (QStringList{QStringLiteral("Copiar:Table1"), QStringLiteral("Pegar:Table1:SinIndices"),
                                      QStringLiteral("Duplicar:Table1:NOMBRE:") + modulo->PosicionUltima(t)}));

    Pulsar(grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.llamadas, QStringList{QStringLiteral("Grid1EditButtonClick:Grid1")});

    const bool multiple = grid->MultiSelect();
    Pulsar(grid, Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(grid->MultiSelect(), multiple);

    // F2 on a text field: the grid's own double click.
    int dobles = 0;
    grid->OnDblClick = [&dobles](QObject *) { ++dobles; };
    Pulsar(grid, Qt::Key_F2);
    EXPECT_EQ(dobles, 1);

    // Enter in a grid is Tab.
    EXPECT_EQ(Escribir(grid, u'\r'), QChar(u'\t'));
}

TEST_F(Teclas, CtrlTEnLaRejillaUsaLaPalabraEscrita)
{
    TKRMTable *t = Tabla(&form, QStringLiteral("Table1"));
    auto *fuente = new TDataSource(&form);
    fuente->SetDataSet(t);
    auto *grid = new TKRMDBGrid(&form);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetDataSource(fuente);
    grid->show();
    grid->SetSelectedIndex(2);
    QString recibido;
    ServiciosModuloDatos().getTextoFromTEXTO = [&recibido](const QString &codigo) {
        recibido = codigo;
        return codigo == QLatin1String("SAL") ? QStringLiteral("Buenos días") : QString();
    };
    for (int tecla : {int(Qt::Key_S), int(Qt::Key_A), int(Qt::Key_L)}) Pulsar(grid, tecla);
    Pulsar(grid, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(recibido, QStringLiteral("SAL"));
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    EXPECT_EQ(t->FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Uno\r\nBuenos días"));
    t->Cancel();
}

TEST_F(Teclas, IrARegistroReferenciadoAbreElMaestroEnElRegistro)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES (2, 'C001', 'Dos')"));
    TKRMTable *lineas = Tabla(&form, QStringLiteral("Table1"));
    TfPRUEBAARTI maestro;
    maestro.setObjectName(QStringLiteral("fPRUEBAARTI"));
    maestro.SetCaption(QStringLiteral("Artículos"));
    TKRMTable *tabla = Tabla(&maestro, QStringLiteral("Table1"));
    QStringList titulos;
    bool autorizado = false;
    ServiciosModuloDatos().accesoProgramaAutorizado = [&](const QString &, const QString &titulo, const QString &) {
        titulos << titulo;
        return autorizado;
    };
    DestinosClavesForaneas = {QStringLiteral("ARTICULO.CODIGO=TfPRUEBAARTI:EMPRESA")};
    ASSERT_TRUE(lineas->FindKey({Variant(2), Variant(QStringLiteral("C001"))}));
    TField *codigo = lineas->FieldByName(QStringLiteral("CODIGO"));

    // Refused access: nothing is shown.
    EXPECT_FALSE(nucleo->IrARegistroReferenciado(codigo));
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Artículos")});
    EXPECT_FALSE(maestro.isVisible());

    autorizado = true;
    EXPECT_TRUE(nucleo->IrARegistroReferenciado(codigo));
    EXPECT_TRUE(maestro.isVisible());
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("NOMBRE"))->AsString(), QStringLiteral("Dos"));
    EXPECT_TRUE(dialogos.isEmpty());

    // A record the master does not have.
    lineas->Edit();
    codigo->SetAsString(QStringLiteral("C999"));
    EXPECT_FALSE(nucleo->IrARegistroReferenciado(codigo));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|El registro solicitado no existe")});
    EXPECT_FALSE(maestro.isVisible());
    lineas->Cancel();
    DestinosClavesForaneas.clear();
}

#include "GeneinicTeclasTest.moc"
