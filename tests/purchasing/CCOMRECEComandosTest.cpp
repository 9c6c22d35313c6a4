// What follows a goods receipt from its form: the document listing preset to the receipt, the
// stored label list, the inspection reports, the invoice made from the receipt with its due
// dates and listing, the text file ENTRADA.TXT and the platform's delivery notes.
#include "FormulariosAbiertosPrueba.h"
#include "LineasRecepcionPrueba.h"

#include "edi/ODETMODU.h"
#include "genew/dialogos/Genemens.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/Cp1252.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCOMLDRE.h"
#include "purchasing/CCOMLETI.h"
#include "purchasing/CCOMLFAC.h"
#include "purchasing/CCOMVENC.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "production/CALIINSP.h"
#include "production/CALILINS.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Fixture for the commands that follow a receipt. Dialogs are answered from the list respuestas
// and recorded, the windows the form opens are found among the application's widgets, and the
// definitions' folder is replaced by a temporary copy. TearDown undoes these global changes so
// that the next test starts clear of them.
class ComandosRecepcion : public LineasRecepcion
{
protected:
    // Extends the base list and does not replace it, since the line tests' tables are still
    // needed.
    QStringList TablasMas() const override
    {
        return LineasRecepcion::TablasMas() + QStringList{QStringLiteral("IMPRESO"), QStringLiteral("RECIBIDA"),
                                                          QStringLiteral("INTRSTAT"), QStringLiteral("MERCNCIA"),
                                                          QStringLiteral("PAIS"), QStringLiteral("PARAODET"),
                                                          QStringLiteral("USUARIO")};
    }
    void SetUp() override
    {
        LineasRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(carpeta.isValid());
        // The stored lists live in the definitions' folder: a copy of it, so that the lists
        // written here start empty and go with it.
        pathAnterior = PathBaseDatosGeneral;
        // Copies plain files only, not subfolders. The earlier path has already been kept in
        // pathAnterior, because the global is about to be changed.
        for (const QString &nombre : QDir(pathAnterior).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(QDir(pathAnterior).filePath(nombre), carpeta.filePath(nombre))) << nombre.toStdString();
        // A label list that came with the copy would make the form start with entries. When there
        // is no such file the call merely returns false.
        QFile::remove(carpeta.filePath(QStringLiteral("ETIQRECE.TXT")));
        PathBaseDatosGeneral = carpeta.path();
        // Prompts take the typed answer (none: the proposed one stays) and are listed with
        // the answer proposed; questions take "SI"/"NO".
        responder = [this](TfGENEMENS &f) {
            // Answers are used up in order, one for each dialog that reaches this function, plain
            // notices included. With none left, the result is a null string, which the code below
            // tells apart from an empty answer.
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                propuestas << f.EditRespuesta->text();
                // The test is on isNull and not on isEmpty: an empty string in respuestas is typed
                // as an empty answer, whereas a missing one leaves the proposed text.
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            // Anything other than "SI" counts as "NO", also when the test gave no answer. An
            // unexpected question is therefore never accepted by chance.
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        // The form opens these windows by class name, so each class must be registered before its
        // command is clicked.
        RegistrarClaseFormulario<TfCCOMLDRE>(QStringLiteral("TfCCOMLDRE"));
        RegistrarClaseFormulario<TfCCOMLETI>(QStringLiteral("TfCCOMLETI"));
        RegistrarClaseFormulario<TfCCOMLFAC>(QStringLiteral("TfCCOMLFAC"));
        RegistrarClaseFormulario<TfCCOMVENC>(QStringLiteral("TfCCOMVENC"));
        // Dialogs raised during the setup are dropped, so the tests see just their own.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The windows a test left open go first, while the base fixture's database is still there.
        for (QWidget *w : Abiertos<TfCCOMLDRE>()) delete w;
        for (QWidget *w : Abiertos<TfCCOMLETI>()) delete w;
        for (QWidget *w : Abiertos<TfCCOMLFAC>()) delete w;
        for (QWidget *w : Abiertos<TfCCOMVENC>()) delete w;
        // Registering an empty factory takes the class off again.
        for (const QString &clase : {QStringLiteral("TfCCOMLDRE"), QStringLiteral("TfCCOMLETI"), QStringLiteral("TfCCOMLFAC"),
                                     QStringLiteral("TfCCOMVENC")})
            RegistrarClaseFormulario(clase, TFabricaFormulario());
        // The hooks are shared by all dialogs, and the functions set in them refer to the fixture
        // or to a test's local variables. Left in place, they would be called after those are
        // gone.
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        PathBaseDatosGeneral = pathAnterior;
        CodigoUsuarioActual = 0;
        LineasRecepcion::TearDown();
    }

    // The open top-level windows of a class (the listings opened by the form).
    template <class T>
    QList<T *> Abiertos()
    {
        QList<T *> r;
        // allWidgets also returns hidden and child widgets; qobject_cast keeps those of class T.
        // The result is a separate list, so a caller can delete the windows while going through
        // it.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *t = qobject_cast<T *>(w)) r << t;
        return r;
    }
    template <class T>
    T *Unico()
    {
        const QList<T *> l = Abiertos<T>();
        // Gives nullptr for no window and also for more than one, so a test that expects a window
        // fails too when the command opened it twice.
        return l.size() == 1 ? l.first() : nullptr;
    }

    // User 7, who may not open the programs listed.
    void UsuarioSin(const QString &programas)
    {
        // The user is deleted first so that the function can run again with other programs without
        // a duplicate code.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 7"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil, "
                                                        "ProgramasNoAccesibles) VALUES (7, 'Ana', 0, '")
                                         + programas + QStringLiteral("')"));
        CodigoUsuarioActual = 7;
    }

    // The window as shown, kept in the folder KRM_CAPTURAS names (when it names one).
    static void Capturar(QWidget *w, const char *nombre)
    {
        w->show();
        // Pending events are handled before the grab, so that layout and painting have taken
        // place.
        QCoreApplication::processEvents();
        const QImage imagen = w->grab().toImage();
        EXPECT_FALSE(imagen.isNull());
        if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
            QDir().mkpath(carpeta);
            EXPECT_TRUE(imagen.save(QDir(carpeta).filePath(QString::fromLatin1(nombre))));
        }
    }

    QString Lista() const
    {
        QFile f(carpeta.filePath(QStringLiteral("ETIQRECE.TXT")));
        // A file that cannot be opened reads as an empty list, the same as a file with nothing in
        // it.
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Removes the folder and its files when the fixture object is destroyed, which comes after
    // TearDown has restored the earlier path.
    QTemporaryDir carpeta;
    QString pathAnterior;
    // The answer each prompt proposed, taken before the test's own answer replaces it.
    QStringList propuestas;
};

TEST_F(ComandosRecepcion, ElDocumentoSeAbrePreparadoParaElRegistroActual)
{
    TfCCOMRECE &f = Abrir();
    // Set to true beforehand so that the false expected below proves that the command reset it.
    ImpresionDirectaDocumento = true;
    f.pbImprimir_ConDialogo->Click();
    TfCCOMLDRE *listado = Unico<TfCCOMLDRE>();
    ASSERT_NE(listado, nullptr) << dialogos.join(u'\n').toStdString();
    // The ranges are joined in one text, so a single comparison covers all six limits: receipt 1,
    // supplier 7 and the receipt's date, each as both start and end.
    EXPECT_EQ(QStringList({listado->DesdeNumeroRegistro->Text(), listado->HastaNumeroRegistro->Text(), listado->DesdeProveedor->Text(),
                           listado->HastaProveedor->Text(), listado->DesdeFecha->Text(), listado->HastaFecha->Text()})
                  .join(u'|'),
              QStringLiteral("1|1|7|7|10/03/2026|10/03/2026"));
    // Nothing was printed: the user prints from the listing.
    EXPECT_FALSE(ImpresionDirectaDocumento);
    EXPECT_FALSE(listado->Listando);
    Capturar(listado, "fCCOMLDRE-preset.png");
    // Closed here so that the check without the right cannot find this earlier window.
    delete listado;

    // Without the right nothing opens.
    UsuarioSin(QStringLiteral("Listado de Documento de Registro de Entrada"));
    f.pbImprimir_ConDialogo->Click();
    EXPECT_TRUE(Abiertos<TfCCOMLDRE>().isEmpty());
}

TEST_F(ComandosRecepcion, LasEtiquetasDelRegistroODeLaLineaActual)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    // The question about the current line comes only with an empty list, so the list is emptied
    // first.
    f.InicializarlaListadeEtiquetasdeRecpecin1->Click();
    Grabar(QStringLiteral("A"), 12, 5);
    Grabar(QStringLiteral("TUERCA"), 3, 1);
    f.Table2->Last();
    // Reads the limits and closes the window, so that the next case again finds exactly one. If
    // none opened, the text returned matches no expected value and the case fails without a null
    // pointer being used.
    const auto limites = [this] {
        TfCCOMLETI *l = Unico<TfCCOMLETI>();
        if (!l) return QStringLiteral("sin listado");
        Capturar(l, "fCCOMLETI-preset.png");
        const QString t = QStringList({l->DesdeRegistro->Text(), l->HastaRegistro->Text(), l->DesdeLinea->Text(), l->HastaLinea->Text(),
                                       l->DesdeArticulo->Text(), l->HastaArticulo->Text()})
                              .join(u'|');
        delete l;
        return t;
    };
    const QString todas = QStringLiteral("1|1|0|9999||") + QString(20, u'z');
    // An empty list: the question, "SI" the current line only, anything else the whole receipt.
    const struct
    {
        const char *respuesta;
        QString esperado;
    } casos[] = {{"SI", QStringLiteral("1|1|2|2|TUERCA|TUERCA")}, {"NO", todas}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        dialogos.clear();
        respuestas = {QString::fromLatin1(c.respuesta)};
        f.pbImprimir3_Etiquetas->Click();
        EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Desea emitir solo las etiquetas de la línea indicada?")});
        EXPECT_EQ(limites(), c.esperado);
    }
    // A list: no question, the listing prints the list's ranges.
    respuestas = {QStringLiteral("2")};
    f.AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1->Click();
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.pbImprimir3_Etiquetas->Click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(limites(), todas);
    // Without the right nothing opens.
    UsuarioSin(QStringLiteral("Listado de Etiquetas de Registros de Entrada"));
    f.pbImprimir3_Etiquetas->Click();
    EXPECT_TRUE(Abiertos<TfCCOMLETI>().isEmpty());
}

TEST_F(ComandosRecepcion, LaListaDeEtiquetasSeLlenaYSeVacia)
{
    Articulo(QStringLiteral("A"));
    TfCCOMRECE &f = Abrir();
    Grabar(QStringLiteral("A"), 12, 5);
    Grabar(QStringLiteral("TUERCA"), 3, 1);
    f.Table2->First();

    // The current line proposes its quantity; the answer given is its count.
    f.AgregarlasEtiquetasdelaLneaalaLista1->Click();
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("12")});
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Indique el Número de Etiquetas de la línea 1:")});
    // An entry is receipt from and to, line from and to, article from and to, and the count, each
    // followed by a bar except the last, and closed by CR LF.
    EXPECT_EQ(f.ListaEtiquetasRecepcion, QStringLiteral("1|1|1|1|A|A|12\r\n"));
    f.Table2->Last();
    respuestas = {QStringLiteral("4")};
    f.AgregarlasEtiquetasdelaLneaalaLista1->Click();
    // The whole receipt, one proposed.
    dialogos.clear();
    propuestas.clear();
    // The blanks around the number must be dropped: the entry stored ends in 2.
    respuestas = {QStringLiteral(" 2 ")};
    f.AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1->Click();
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("1")});
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Introduzca el Número de Etiquetas: ")});
    const QString lista = QStringLiteral("1|1|1|1|A|A|12\r\n1|1|2|2|TUERCA|TUERCA|4\r\n1|1|0|9999||zzzzzzzzzz|2\r\n");
    EXPECT_EQ(f.ListaEtiquetasRecepcion, lista);
    // The list in memory and the file must agree after each change, because the file is what
    // another form will read.
    EXPECT_EQ(Lista(), lista);

    // Counts that are not whole numbers change nothing.
    for (const QString &malo : {QStringLiteral("abc"), QStringLiteral("2,5"), QStringLiteral(""), QStringLiteral("1|2")}) {
        SCOPED_TRACE(malo.toStdString());
        // The bad counts go through both commands, since each has its own prompt. The value "1|2"
        // matters most: stored as it is, the bar would add a field to the entry.
        for (TMenuItem *m : {f.AgregarlasEtiquetasdelaLneaalaLista1, f.AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1}) {
            dialogos.clear();
            respuestas = {malo};
            m->Click();
            // The prompt comes first and the notice last, and the leading A marks a notice. The
            // list and the file are then checked to be unchanged.
            EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡El valor de NumeroEtiquetas es incorrecto! Repita por favor."));
            EXPECT_EQ(f.ListaEtiquetasRecepcion, lista);
            EXPECT_EQ(Lista(), lista);
        }
    }

    // Emptied, and kept so by a new form.
    f.InicializarlaListadeEtiquetasdeRecpecin1->Click();
    EXPECT_TRUE(f.ListaEtiquetasRecepcion.isEmpty());
    // Trimmed because an emptied list may still leave a line break in the file.
    EXPECT_TRUE(Lista().trimmed().isEmpty());
    respuestas = {QStringLiteral("3")};
    f.AgregartodaslaslneasalaListadeEtiquetasdeRecepcin1->Click();
    // A second form has no list in memory, so what it shows must have been read from the file.
    TfCCOMRECE &otra = Abrir();
    EXPECT_EQ(otra.ListaEtiquetasRecepcion, QStringLiteral("1|1|0|9999||zzzzzzzzzz|3\r\n"));
}

TEST_F(ComandosRecepcion, InspeccionesSegunLaGamaYLasLineas)
{
    TfCCOMRECE &f = Abrir();
    // Per line with one line or different articles; per receipt with one article or none.
    EXPECT_FALSE(f.InformesPorLinea());
    // Each pass adds a line, so the cases build on each other: one TORNILLO gives reports per
    // line, two TORNILLO one per receipt, and a TUERCA added to them per line again.
    const struct
    {
        const char *articulo;
        bool porLinea;
    } casos[] = {{"TORNILLO", true}, {"TORNILLO", false}, {"TUERCA", true}};
    int linea = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.articulo);
        LineaRegistro(1, ++linea, c.articulo, 1, 1);
        TModuloDatos::RefrescarTabla(f.Table2);
        f.Table2->First();
        EXPECT_EQ(f.InformesPorLinea(), c.porLinea);
        EXPECT_EQ(CampoLinea("Linea"), QStringLiteral("1"));
    }

    // An external operation without control plan, or that does not exist, stops at once.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoGama) VALUES (5, 10, ''), (5, 20, 'GC1')"));
    for (const char *articulo : {"OF:5/10", "OF:6/10"}) {
        SCOPED_TRACE(articulo);
        Ejecutar(QStringLiteral("UPDATE LENTRADA SET CodigoArticulo = '%1' WHERE Linea = 1").arg(QLatin1String(articulo)));
        TModuloDatos::RefrescarTabla(f.Table2);
        f.Table2->First();
        dialogos.clear();
        f.pbAccederA_InformeInspeccionClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No existe una Gama de Control asociada a la operación exterior!")});
    }
    // With its plan, or an ordinary article, the inspection entry opens on the receipt's report.
    RegistrarClaseFormulario<TfCALIINSP>(QStringLiteral("TfCALIINSP"));
    // Report 6 belongs to document 9 and is there as a decoy. Opening on the first report would
    // show 6, so the 7 expected below proves the search by receipt 1.
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado) VALUES (6, '9', 'Pendiente'), "
                            "(7, '1', 'Pendiente')"));
    for (const char *articulo : {"OF:5/20", "TORNILLO"}) {
        SCOPED_TRACE(articulo);
        Ejecutar(QStringLiteral("UPDATE LENTRADA SET CodigoArticulo = '%1' WHERE Linea = 1").arg(QLatin1String(articulo)));
        TModuloDatos::RefrescarTabla(f.Table2);
        dialogos.clear();
        f.pbAccederA_InformeInspeccionClick(nullptr);
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        TfCALIINSP *entrada = nullptr;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *e = qobject_cast<TfCALIINSP *>(w)) entrada = e;
        ASSERT_NE(entrada, nullptr);
        EXPECT_EQ(entrada->windowTitle(), QStringLiteral("Introducción de Inspecciones"));
        EXPECT_EQ(entrada->Table1->FieldByName(QStringLiteral("NumeroInforme"))->AsInteger(), 7);
        delete entrada;
    }
    // The inspection reports listing opens on the reports of every line of the receipt.
    RegistrarClaseFormulario<TfCALILINS>(QStringLiteral("TfCALILINS"));
    dialogos.clear();
    f.pbImprimir2_InspeccionesClick(nullptr);
    {
        const QList<TfCALILINS *> listados = FormulariosAbiertos<TfCALILINS>();
        ASSERT_EQ(listados.size(), 1) << dialogos.join(u'\n').toStdString();
        TfCALILINS *l = listados.first();
        // The report numbers are left wide open and the documents do the selecting: from 1/0000 to
        // 1/9999 takes in the lines of receipt 1.
        EXPECT_EQ(l->DesdeInforme->text() + u'|' + l->HastaInforme->text() + u'|' + l->DesdeDocumento->text() + u'|'
                      + l->HastaDocumento->text(),
                  QStringLiteral("0|999999999|1/0000|1/9999"));
        EXPECT_TRUE(l->InspeccionRecepcion->isChecked());
        delete l;
    }
    // Without the right nothing is opened.
    UsuarioSin(QStringLiteral("Listado de Informes de Inspección\r\nIntroducción de Inspecciones"));
    dialogos.clear();
    EXPECT_NO_THROW(f.pbImprimir2_InspeccionesClick(nullptr));
    EXPECT_TRUE(FormulariosAbiertos<TfCALILINS>().isEmpty());
    // The refusal is told once and leaves the command without an exception.
    EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_NO_THROW(f.pbAccederA_InformeInspeccionClick(nullptr));
}

// Gives receipt 1 what it needs to be invoiced: a supplier with an account, a payment method with
// one instalment, and two lines that are not invoiced yet.
class FacturaRecepcion : public ComandosRecepcion
{
protected:
    void SetUp() override
    {
        ComandosRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The name holds an apostrophe, doubled here for SQL, so invoicing has to cope with one in
        // the supplier's data.
        Ejecutar(QStringLiteral("UPDATE PROVEEDR SET RazonSocial = 'Tornillos O''Neil S.L.', CuentaContable = '4000000007', "
                                "CodigoFPago = 1 WHERE Codigo = 7"));
        Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo, HaceIvaCaja) VALUES ('4000000007', 'Proveedor', 'NO')"));
        // One instalment, with 30 in both day fields, keeps the due dates of the invoice simple.
        Ejecutar(QStringLiteral("INSERT INTO FPAGO (Codigo, Descripcion, NumeroEfectos, DiasPrimero, DiasCadencia, DiasNaturales, "
                                "AFavorLibrado, DomiciliacionFactura, SituacionEfectoPago) "
                                "VALUES (1, 'Giro', 1, 30, 30, 'SI', 'NO', 'NO', 'Iniciativa Propia')"));
        Ejecutar(QStringLiteral("UPDATE ENTRADA SET CodigoFPago = 1 WHERE NumeroRegistro = 1"));
        LineaRegistro(1, 1, "TORNILLO", 10, 5);
        LineaRegistro(1, 2, "TUERCA", 4, 1);
    }
    // The numbers are joined by commas: an empty text means no invoice, and a second one would
    // show up in a comparison with a single number.
    QString Facturas() { return Filas(nucleo->Database, QStringLiteral("SELECT NumeroFactura FROM FACTURAC ORDER BY 1")).join(u','); }
};

TEST_F(FacturaRecepcion, FacturarAbreLosVencimientosYElListado)
{
    TfCCOMRECE &f = Abrir();
    // Not while the header or a line is edited or inserted.
    for (const auto &[tabla, insertar] : {std::pair{static_cast<TDataSet *>(f.Table1), false}, std::pair{static_cast<TDataSet *>(f.Table2), false},
                                          std::pair{static_cast<TDataSet *>(f.Table2), true}}) {
        // The three passes cover the header being edited, a line being edited and a line being
        // inserted.
        dialogos.clear();
        if (insertar) tabla->Append();
        else tabla->Edit();
        f.pbImprimir4_Facturar->Click();
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe grabar o cancelar la edición antes de realizar este proceso!")});
        // Leaves the edit state, or the next pass would meet a table that is still being changed.
        tabla->Cancel();
    }
    EXPECT_TRUE(Facturas().isEmpty());
    // Answered "NO": nothing.
    dialogos.clear();
    respuestas = {QStringLiteral("NO")};
    f.pbImprimir4_Facturar->Click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿Está seguro de actualizar la Entrada como una Factura ahora?")});
    EXPECT_TRUE(Facturas().isEmpty());

    // The three answers are used in turn: the confirmation, the supplier's invoice number and the
    // invoice date.
    respuestas = {QStringLiteral("SI"), QStringLiteral("F-77"), QStringLiteral("20/03/2026")};
    f.pbImprimir4_Facturar->Click();
    ASSERT_EQ(Facturas(), QStringLiteral("F-77")) << dialogos.join(u'\n').toStdString();
    // Read from the form's own line table, so the form must have refreshed its lines after
    // invoicing.
    EXPECT_EQ(CampoLinea("NumeroFactura"), QStringLiteral("F-77"));
    TfCCOMVENC *vencimientos = Unico<TfCCOMVENC>();
    ASSERT_NE(vencimientos, nullptr);
    EXPECT_EQ(vencimientos->NumeroFactura + u'|' + vencimientos->CodigoProveedor, QStringLiteral("F-77|7"));
    EXPECT_EQ(vencimientos->EmpresaContable, CodigoEmpresaActual);
    TfCCOMLFAC *listado = Unico<TfCCOMLFAC>();
    ASSERT_NE(listado, nullptr);
    // Invoice and supplier pick out the one invoice, and the dates span a wide range so that they
    // exclude nothing.
    EXPECT_EQ(QStringList({listado->DesdeFactura->Text(), listado->HastaFactura->Text(), listado->DesdeProveedor->Text(),
                           listado->HastaProveedor->Text(), listado->DesdeFecha->Text(), listado->HastaFecha->Text()})
                  .join(u'|'),
              QStringLiteral("F-77|F-77|7|7|01/01/1990|31/12/9940"));
    Capturar(vencimientos, "fCCOMVENC-invoice.png");
    Capturar(listado, "fCCOMLFAC-invoice.png");
    Capturar(&f, "fCCOMRECE-invoiced.png");
    delete vencimientos;
    delete listado;

    // Invoiced: "SI" opens the listing on the first line's invoice, without invoicing again.
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET NumeroFactura = 'F-76' WHERE Linea = 1"));
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.pbImprimir4_Facturar->Click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Esta entrada ya ha sido facturada. ¿Desea imprimir la factura asociada a la "
                                                   "primera línea?")});
    // Still the one invoice, so answering "SI" here printed and did not invoice again.
    EXPECT_EQ(Facturas(), QStringLiteral("F-77"));
    EXPECT_TRUE(Abiertos<TfCCOMVENC>().isEmpty());
    listado = Unico<TfCCOMLFAC>();
    ASSERT_NE(listado, nullptr);
    EXPECT_EQ(listado->DesdeFactura->Text() + u'|' + listado->HastaFactura->Text(), QStringLiteral("F-76|F-76"));
    // Closed so that the check after "NO" below starts without a listing.
    delete listado;
    // Answered otherwise: nothing opens.
    respuestas = {QStringLiteral("NO")};
    f.pbImprimir4_Facturar->Click();
    EXPECT_TRUE(Abiertos<TfCCOMLFAC>().isEmpty());
}

TEST_F(FacturaRecepcion, UnaFacturacionSinFacturaNoAbreNada)
{
    TfCCOMRECE &f = Abrir();
    // The supplier's invoice number left empty: the run makes no invoice.
    respuestas = {QStringLiteral("SI"), QStringLiteral("")};
    f.pbImprimir4_Facturar->Click();
    EXPECT_TRUE(Facturas().isEmpty());
    // A line without an invoice may hold null or an empty text, so both are counted. The 2 stands
    // for both lines of the receipt.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LENTRADA WHERE NumeroFactura IS NULL OR NumeroFactura = ''")),
              QStringLiteral("2"));
    EXPECT_TRUE(Abiertos<TfCCOMVENC>().isEmpty());
    EXPECT_TRUE(Abiertos<TfCCOMLFAC>().isEmpty());
    // A wait cursor set during the run must be taken off on this early way out as well, or the
    // application would keep showing it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ComandosRecepcion, ImportaElAlbaranDeLaPlataformaYVaALaRecepcion)
{
    // The module is built again for this test and its creation handler is called by hand. Deleting
    // a null pointer does nothing in C++, so no check is needed.
    delete MDOdette;
    MDOdette = new TMDOdette(QCoreApplication::instance());
    MDOdette->ModuloDatosCreate(MDOdette);
    Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
    // The import folder is the test's temporary one, and it must come back as the dialog's
    // starting folder.
    Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, '%1')").arg(carpeta.path()));
    // Gives the suppliers the tax identifier that the file below carries, by which the note finds
    // its supplier.
    Ejecutar(QStringLiteral("UPDATE PROVEEDR SET CIF = 'B12345678'"));
    const QString archivo = carpeta.filePath(QStringLiteral("Alb00000123.xml"));
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A minimal note: number 123, the sender's tax identifier, and one line with the buyer's
        // article code A1, 2.5 units at 12.5.
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Albaran><InfoGeneral><NumeroAlbaran>123</NumeroAlbaran>"
                "<Fecha>2025-03-10</Fecha><NumerosPedidos><NumeroTramitador>Ninguno</NumeroTramitador></NumerosPedidos>"
                "<Entidades><Tramitador><ListIdentificadores><Identificador tipo=\"NIF\">B12345678</Identificador>"
                "</ListIdentificadores></Tramitador></Entidades></InfoGeneral><ListLineas><Linea><Articulo>"
                "<ListArticulos><ArticuloID tipo=\"CODIGO_COMPRADOR\">A1</ArticuloID></ListArticulos>"
                "<Nombre><Texto>Pieza</Texto></Nombre><Cantidad>2.5</Cantidad>"
                "<PrecioBruto><Importe codeMoneda=\"EUR\">12.5</Importe></PrecioBruto></Articulo></Linea></ListLineas>"
                "</Albaran>");
    }
    QStringList vistos;
    bool aceptar = false;
    // The hook holds its variables by reference, so changing aceptar later turns the same hook
    // from cancelling into accepting.
    TOpenDialog::AlEjecutar() = [&](TOpenDialog &d) {
        vistos << d.Filter() + u'|' + d.InitialDir();
        // The file name is filled in even when the dialog is cancelled, so the form must go by the
        // returned value and not by the name.
        d.SetFileName(archivo);
        return aceptar;
    };
    TfCCOMRECE &f = Abrir();
    const int anterior = Valor(QStringLiteral("SELECT MAX(NumeroRegistro) FROM ENTRADA")).toInt();
    // Cancelled: nothing.
    f.pbImportar3_TESKANET->Click();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Archivos XML|*.xml|Todos los archivos|*.*|") + carpeta.path()});
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(NumeroRegistro) FROM ENTRADA")).toInt(), anterior);
    aceptar = true;
    f.pbImportar3_TESKANET->Click();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The new receipt is expected to take the highest number so far plus one.
    const int nuevo = anterior + 1;
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroAlbaran FROM ENTRADA WHERE NumeroRegistro = %1").arg(nuevo)), QStringLiteral("123"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticulo FROM LENTRADA WHERE NumeroRegistro = %1").arg(nuevo)), QStringLiteral("A1"));
    // The form stands on the new receipt.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger(), nuevo);

    // A note without the supplier's tax identifier: nothing, and the reason shown once.
    {
        QFile g(archivo);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // This note has a date but no sender's identifier. It replaces the earlier file, so the
        // import reads it under the same name.
        g.write("<Albaran><InfoGeneral><Fecha>2025-03-10</Fecha></InfoGeneral></Albaran>");
    }
    f.pbImportar3_TESKANET->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El archivo XML no tiene el CIF/NIF definido.\r\n")});
    // The highest number has not moved, so the refused note left no header behind.
    EXPECT_EQ(Valor(QStringLiteral("SELECT MAX(NumeroRegistro) FROM ENTRADA")).toInt(), nuevo);
    delete MDOdette;
    // Set to null so that a later delete of the same global does no harm.
    MDOdette = nullptr;
}

// Fixture for the text file. It fixes the separators, sends both file dialogs to one temporary
// file, and reads the stored receipts back as text, so that a state can be compared before and
// after with a single string.
class FicheroRecepciones : public ComandosRecepcion
{
protected:
    void SetUp() override
    {
        ComandosRecepcion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Fields are separated by a semicolon, and a line break inside a text is written as a
        // tilde. Both marks are set here, so the expected texts do not depend on the installed
        // parameters.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CaracterSeparadorASCII = ';', CaracterSeparadorCRLF = '~'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        archivo = carpeta.filePath(QStringLiteral("ENTRADA.TXT"));
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            // The name proposed by the form is kept before it is replaced by the test's own path.
            propuestos << d.FileName();
            d.SetFileName(archivo);
            return true;
        };
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            propuestos << d.FileName();
            d.SetFileName(archivo);
            return true;
        };
        // Takes the place of the detail window: the import's messages are collected as title and
        // text, and no window waits for the user.
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { vistos << titulo + u'|' + texto; };
    }

    // Receipts 1 to 3, two lines each, typed and posted through the form (with their movements).
    TfCCOMRECE &TresRecepciones()
    {
        // Receipt 1 already comes from the base setup, so only 2 and 3 are added.
        Registro(2, 7, "2026-03-11");
        Registro(3, 7, "2026-03-12");
        // The remarks hold a line break on purpose, so that the file has to replace it.
        Ejecutar(QStringLiteral("UPDATE ENTRADA SET NumeroAlbaran = 'ALB-' + CAST(NumeroRegistro AS VARCHAR(5)), "
                                "Observaciones = 'Dos' + CHAR(13) + CHAR(10) + 'líneas'"));
        TfCCOMRECE &f = Abrir();
        for (int r = 1; r <= 3; ++r) {
            EXPECT_TRUE(f.Table1->Locate(QStringLiteral("NumeroRegistro"), Variant(r)));
            // The quantities depend on the receipt: 10, 20 and 30 TORNILLO, then 1, 2 and 3
            // TUERCA. Lines that ended up under the wrong receipt would show in the comparison.
            Grabar(QStringLiteral("TORNILLO"), r * 10, 2.5);
            Grabar(QStringLiteral("TUERCA"), r, 1);
        }
        return f;
    }
    QString Contenido() const
    {
        QFile f(archivo);
        return f.open(QIODevice::ReadOnly) ? Cp1252::decode(f.readAll()) : QString();
    }
    QString Tabla(const QString &sql) { return Filas(nucleo->Database, sql).join(u'\n'); }
    QString Cabeceras()
    {
        return Tabla(QStringLiteral("SELECT NumeroRegistro, Fecha, Hora, CodigoProveedor, CodigoMoneda, Cambio, NumeroAlbaran, "
                                    "Observaciones FROM ENTRADA ORDER BY NumeroRegistro"));
    }
    QString LineasGrabadas()
    {
        return Tabla(QStringLiteral("SELECT NumeroRegistro, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                    "CodigoProveedor, FechaCaducidad FROM LENTRADA ORDER BY NumeroRegistro, Linea"));
    }
    QString MovimientosGrabados()
    {
        // The join asks for agreement both ways: the line holds the movement's number and the
        // movement names the receipt and line. A broken link drops the row. The movement's own
        // number is not selected, because a new import gives new ones.
        return Tabla(QStringLiteral("SELECT M.TipoMovimiento, M.NumeroDocumento, M.LineaDocumento, M.CodigoArticulo, M.Cantidad, "
                                    "M.Precio, M.Importe, M.Fecha FROM MOVIMTO M JOIN LENTRADA L ON L.NumeroMovimiento = M.Numero "
                                    "AND L.NumeroRegistro = M.NumeroDocumento AND L.Linea = M.LineaDocumento "
                                    "ORDER BY M.NumeroDocumento, M.LineaDocumento"));
    }
    void Vaciar()
    {
        // Lines go before their headers, and the movements last.
        for (const char *tabla : {"LENTRADA", "ENTRADA", "MOVIMTO"}) Ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
    }
    void EscribirArchivo(const QString &texto)
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written in the Windows code page that Contenido uses to read the file, so accented
        // letters survive both ways.
        f.write(Cp1252::encode(texto));
    }
    void TearDown() override
    {
        // The hook refers to this fixture, so it is cleared before the object is destroyed.
        TModuloDatos::VisorDetalle() = nullptr;
        ComandosRecepcion::TearDown();
    }

    QString archivo;
    QStringList propuestos, vistos;
};

TEST_F(FicheroRecepciones, ExportarLasFiltradasEImportarlasEnUnaEmpresaVacia)
{
    TfCCOMRECE &f = TresRecepciones();
    ASSERT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Receipt 2 is filtered out.
    f.Table1->SetFilter(QStringLiteral("NumeroRegistro <> 2"));
    f.Table1->SetFiltered(true);
    // With the answer "NO" the export keeps to the filter, as the records read below confirm.
    respuestas = {QStringLiteral("NO")};
    f.pbExportar->Click();
    EXPECT_EQ(propuestos, QStringList{QStringLiteral("ENTRADA.TXT")});
    const QStringList registros = Contenido().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Two receipts, each with one header and two lines, make 2 × 3 = 6 records.
    ASSERT_EQ(registros.size(), 6) << Contenido().toStdString();
    // A header's second field is "0", a line's its number.
    QStringList claves;
    for (const QString &r : registros) claves << r.section(u';', 0, 1);
    EXPECT_EQ(claves, (QStringList{"1;0", "1;1", "1;2", "3;0", "3;1", "3;2"}));
    // The line break went out as a tilde. Written as CR LF, it would have cut the header into two
    // records.
    EXPECT_TRUE(registros[0].contains(QStringLiteral("Dos~líneas"))) << registros[0].toStdString();

    // Receipt 2 is not in the file, so it is removed before the state is recorded. Otherwise the
    // imported data could never equal it.
    Ejecutar(QStringLiteral("DELETE FROM LENTRADA WHERE NumeroRegistro = 2"));
    Ejecutar(QStringLiteral("DELETE FROM MOVIMTO WHERE NumeroDocumento = 2"));
    Ejecutar(QStringLiteral("DELETE FROM ENTRADA WHERE NumeroRegistro = 2"));
    const QString cabeceras = Cabeceras(), lineas = LineasGrabadas(), movimientos = MovimientosGrabados();
    // Four movements joined by line breaks contain three of them. This makes sure that the later
    // comparison is not between two empty texts.
    ASSERT_EQ(movimientos.count(u'\n'), 3);
    // The form is closed before its tables are emptied behind it, and a new one does the import.
    delete forma.data();
    Vaciar();

    TfCCOMRECE &g = Abrir();
    propuestos.clear();
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    g.pbImportar->Click();
    EXPECT_EQ(propuestos, QStringList{QStringLiteral("ENTRADA.TXT")});
    // The import mark must be off at the end, or lines typed later would be treated as imported.
    EXPECT_FALSE(g.EsImportacionDatos);
    EXPECT_EQ(Cabeceras(), cabeceras);
    EXPECT_EQ(LineasGrabadas(), lineas);
    // The lines were posted as typed ones: each has its own new entry movement.
    EXPECT_EQ(MovimientosGrabados(), movimientos);
    EXPECT_TRUE(movimientos.startsWith(QStringLiteral("EC|1|1|TORNILLO|10|2,5|25|")));
    EXPECT_TRUE(vistos.isEmpty()) << vistos.join(u'\n').toStdString();
    EXPECT_FALSE(TransaccionEnCurso);
}

// Receipts invoiced in the sending company arrive here without invoice marks: the invoice
// that marked them is not in these books, and the lines can be edited, deleted and invoiced.
TEST_F(FicheroRecepciones, LasLineasImportadasLleganSinFactura)
{
    TfCCOMRECE &f = TresRecepciones();
    // Only receipt 1 is marked as invoiced. Both form tables are then refreshed, so that the
    // export sees the mark.
    Ejecutar(QStringLiteral("UPDATE LENTRADA SET NumeroFactura = 'F-7' WHERE NumeroRegistro = 1"));
    TModuloDatos::RefrescarTabla(f.Table1);
    TModuloDatos::RefrescarTabla(f.Table2);
    respuestas = {QStringLiteral("NO")};
    f.pbExportar->Click();
    // The mark does travel in the file. That the lines arrive without it is therefore the work of
    // the import and not of the export.
    ASSERT_TRUE(Contenido().contains(QStringLiteral("F-7"))) << Contenido().toStdString();
    delete forma.data();
    Vaciar();

    TfCCOMRECE &g = Abrir();
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    g.pbImportar->Click();
    // ISNULL turns a null invoice into an empty text, so the last column is blank whichever of the
    // two was stored.
    EXPECT_EQ(Tabla(QStringLiteral("SELECT NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe, ISNULL(NumeroFactura, '') "
                                   "FROM LENTRADA WHERE NumeroRegistro = 1 ORDER BY Linea")),
              QStringLiteral("1|1|TORNILLO|10|2,5|25|\n1|2|TUERCA|1|1|1|"));
    EXPECT_EQ(Tabla(QStringLiteral("SELECT COUNT(*) FROM LENTRADA WHERE ISNULL(NumeroFactura, '') <> ''")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(FicheroRecepciones, UnFicheroDanadoOAjenoNoDejaNadaAMedias)
{
    TfCCOMRECE &f = Abrir();
    // The three tables are taken as one text with # between them, so any header, line or movement
    // left behind changes it.
    const QString antes = Cabeceras() + u'#' + LineasGrabadas() + u'#' + MovimientosGrabados();
    const struct
    {
        const char *nombre, *texto;
    } casos[] = {
        {"a foreign file", "NumeroPedido;Linea;Cosa\r\nesto;no;es;una;entrada\r\n"},
        {"a header with letters as number", "abc;0;10/03/2026;\r\nabc;1;A1;TORNILLO;Tornillo;;2;1;\r\n"},
        {"a line whose receipt failed", "5;0;fecha mala;10:00:00;7;\r\n5;1;A1;TORNILLO;Tornillo;;2;1;\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        EscribirArchivo(QString::fromUtf8(c.texto));
        dialogos.clear();
        vistos.clear();
        // More than one "SI" is supplied, so that the import is told to go on at each question it
        // asks. Even then nothing may remain stored.
        respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
        f.pbImportar->Click();
        // A damaged file must be reported in the detail viewer and not be passed over in silence.
        EXPECT_FALSE(vistos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Cabeceras() + u'#' + LineasGrabadas() + u'#' + MovimientosGrabados(), antes);
        EXPECT_FALSE(TransaccionEnCurso);
        EXPECT_FALSE(f.EsImportacionDatos);
        // Neither table may be left with a record half entered, or the user's next step would post
        // it.
        EXPECT_FALSE(EnEdicion(f.Table1));
        EXPECT_FALSE(EnEdicion(f.Table2));
    }
    // A file that cannot be read.
    QFile::remove(archivo);
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    f.pbImportar->Click();
    // Only the last text is compared, since the import's question comes before the notice.
    EXPECT_EQ(Textos().last(), QStringLiteral("¡ El fichero ASCII origen no está preparado !"));
}

} // namespace
