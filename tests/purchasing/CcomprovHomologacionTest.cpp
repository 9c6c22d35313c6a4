// The page "Evaluación" of the supplier master: line numbers of certificates and approved
// articles, the certificate kinds offered to every supplier, the article check (also when a
// line is posted without leaving the column), Ctrl+Delete, the evaluation periods with the
// supplier's category and IQS index, and the two listings opened with the supplier preset.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/nucleo/GeneinicEstilos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALIMODU.h"
#include "purchasing/CCOMLDH1.h"
#include "purchasing/CCOMLDH2.h"
#include "purchasing/Ccomprov.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabWidget>

#include <memory>

namespace {

// Fixture for the evaluation page. Abrir puts the master on a supplier and Ir moves it to another
// with the form open, so tests can check that the page follows. AreaMDI is called just by the
// tests that open listings, and TearDown undoes it.
class PaginaEvaluacion : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("IMPRESO"), QStringLiteral("PARACALI")});
        // Suppliers 1 and 2 are told apart in the tests of lines and periods; 25 has no documents
        // of its own until a test adds them.
        for (int codigo : {1, 2, 25})
            Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (%1, 'Proveedor %1')").arg(codigo));
    }
    void TearDown() override
    {
        delete forma.data();
        if (area) {
            // The listings live inside the area's subwindows and go first. The form class is then
            // told that there is no area, before the area is destroyed, so it does not keep a
            // pointer to a dead object.
            for (QMdiSubWindow *s : area->subWindowList()) delete s->widget();
            TForm::SetMDIArea(nullptr);
            area.reset();
        }
        // The registry of form classes outlives the test. An empty factory takes the place of the
        // one AreaMDI registered; for tests that registered none this changes nothing that
        // matters.
        for (const char *clase : {"TfCCOMLDH1", "TfCCOMLDH2"})
            RegistrarClaseFormulario(QLatin1String(clase), TFabricaFormulario());
        delete MDCalidad;
        // The pointer is global, so it is cleared after the delete; otherwise a later test could
        // use or delete the dead module.
        MDCalidad = nullptr;
        FormulariosCompras::TearDown();
    }

    // The master on a supplier.
    TfCCOMPROV &Abrir(int codigo)
    {
        forma = new TfCCOMPROV(QCoreApplication::instance());
        // Locate reports a missing supplier as a failure here, because the master would stay on
        // another one and the later checks would mislead.
        EXPECT_TRUE(forma->Table1->Locate(QStringLiteral("Codigo"), Variant(codigo)));
        dialogos.clear();
        return *forma;
    }
    void Ir(TfCCOMPROV &f, int codigo)
    {
        EXPECT_TRUE(f.Table1->Locate(QStringLiteral("Codigo"), Variant(codigo)));
        dialogos.clear();
    }
    // A null text stores NULL and an empty one stores an empty string, so the two ways of leaving
    // the mark blank can be tested apart. Entrecomillar builds the quoted SQL values.
    void Articulo(const QString &codigo, const QString &homologable)
    {
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Homologable) VALUES (") + Entrecomillar(codigo)
                 + QStringLiteral(", ") + Entrecomillar(QStringLiteral("Pieza ") + codigo) + u','
                 + (homologable.isNull() ? QStringLiteral("NULL") : Entrecomillar(homologable)) + u')');
    }
    // The MDI area where the listings open.
    void AreaMDI()
    {
        // Has to run before a listing button is pressed: the listings need both an area to open in
        // and a factory for their class.
        area = std::make_unique<QMdiArea>();
        TForm::SetMDIArea(area.get());
        RegistrarClaseFormulario<TfCCOMLDH1>(QStringLiteral("TfCCOMLDH1"));
        RegistrarClaseFormulario<TfCCOMLDH2>(QStringLiteral("TfCCOMLDH2"));
    }
    template <class T>
    T *Abierto(const char *nombre)
    {
        // The last one opened; a new instance may carry a suffix after "_".
        T *hallado = nullptr;
        // Subwindows come in order of creation and the loop does not stop at the first match, so
        // the newest one wins. A name such as "fCCOMLDH2_1" is cut at the underscore and matches
        // "fCCOMLDH2". With no match the result is null.
        for (QMdiSubWindow *s : area->subWindowList(QMdiArea::CreationOrder))
            if (s->widget() && s->widget()->objectName().section(u'_', 0, 0) == QLatin1String(nombre))
                hallado = qobject_cast<T *>(s->widget());
        return hallado;
    }

    QPointer<TfCCOMPROV> forma;
    std::unique_ptr<QMdiArea> area;
};

} // namespace

TEST_F(PaginaEvaluacion, UnaLineaNuevaEsLaUltimaDelProveedorMasUna)
{
    for (const char *tabla : {"HOMOPROV", "HOMOARTI"})
        for (int linea : {1, 2, 5})
            Ejecutar(QStringLiteral("INSERT INTO %1 (CodigoProveedor, Linea) VALUES (1, %2)").arg(QLatin1String(tabla)).arg(linea));
    // Another supplier's higher lines do not count.
    Ejecutar(QStringLiteral("INSERT INTO HOMOPROV (CodigoProveedor, Linea) VALUES (2, 9)"));
    TfCCOMPROV &f = Abrir(1);
    ASSERT_NE(f.PageControl1->indexOf(f.TabEvaluacion), -1);
    EXPECT_EQ(f.PageControl1->tabText(f.PageControl1->indexOf(f.TabEvaluacion)), QStringLiteral("Evaluación"));
    struct Caso
    {
        int proveedor, linea;
    };
    // Supplier 1 has lines up to 5 in both tables and gets 6, whatever supplier 2 holds. Supplier
    // 25 has none, so its numbering starts at 1.
    for (const Caso &c : {Caso{1, 6}, Caso{25, 1}}) {
        Ir(f, c.proveedor);
        for (TKRMTable *t : {f.HomoProv, f.HomoArti}) {
            SCOPED_TRACE(t->TableName().toStdString() + " " + std::to_string(c.proveedor));
            // The supplier and the line number are filled in by the insertion itself, before the
            // test writes any field.
            t->Append();
            EXPECT_EQ(t->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), c.proveedor);
            EXPECT_EQ(t->FieldByName(QStringLiteral("Linea"))->AsInteger(), c.linea);
            t->Post();
        }
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOPROV WHERE CodigoProveedor = 1 AND Linea = 6")), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOARTI WHERE CodigoProveedor = 25 AND Linea = 1")), "1");
}

TEST_F(PaginaEvaluacion, UnTipoEscritoParaUnProveedorSeOfreceATodos)
{
    TfCCOMPROV &f = Abrir(1);
    f.HomoProv->Append();
    f.HomoProv->FieldByName(QStringLiteral("TipoHomologacion"))->SetAsString(QStringLiteral("Producto"));
    f.HomoProv->FieldByName(QStringLiteral("TipoCertificado"))->SetAsString(QStringLiteral("ISO 9001"));
    f.HomoProv->Post();
    // Moving to supplier 2 is the point of the test: the kinds were typed for supplier 1 and have
    // to be offered here too.
    Ir(f, 2);
    const auto lista = [&f](const char *campo) {
        return f.DBGridHomoProv->Columns().ColumnOfField(QLatin1String(campo))->PickList();
    };
    EXPECT_TRUE(lista("TipoHomologacion").contains(QStringLiteral("Producto")));
    EXPECT_TRUE(lista("TipoCertificado").contains(QStringLiteral("ISO 9001")));
    // The two columns keep separate lists; a certificate kind must not turn up among the approval
    // kinds.
    EXPECT_FALSE(lista("TipoHomologacion").contains(QStringLiteral("ISO 9001")));
}

TEST_F(PaginaEvaluacion, SoloSeHomologanArticulosHomologables)
{
    Articulo(QStringLiteral("SI1"), QStringLiteral("SI"));
    Articulo(QStringLiteral("NO1"), QStringLiteral("NO"));
    Articulo(QStringLiteral("VACIO"), QString());
    Articulo(QStringLiteral("BLANCO"), QStringLiteral(""));
    struct Caso
    {
        const char *articulo;
        const char *aviso; // none: accepted
    };
    // Just an explicit "SI" is accepted; "NO", NULL and blank give the same refusal. The last code
    // contains quotes and an OR that would match some article if pasted into a statement, so it
    // must be looked up as plain text and not found.
    const Caso casos[] = {
        {"SI1", nullptr},
        {"NO1", "¡Artículo No Homologable!"},
        {"VACIO", "¡Artículo No Homologable!"},
        {"BLANCO", "¡Artículo No Homologable!"},
        {"NOEXISTE", "No existe el Artículo"},
        {"X' OR '1'='1", "No existe el Artículo"},
    };
    TfCCOMPROV &f = Abrir(1);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.articulo);
        // Leaving the article column of the line.
        f.HomoArti->Append();
        TField *campo = f.HomoArti->FieldByName(QStringLiteral("CodigoArticulo"));
        campo->SetAsString(QString::fromUtf8(c.articulo));
        dialogos.clear();
        // The validation returns true to accept the value. On a refusal it has already told the
        // user why, with exactly one message.
        EXPECT_EQ(f.ValidarDatos(f.DBGridHomoArti, campo), c.aviso == nullptr);
        EXPECT_EQ(Textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
        if (!c.aviso) {
            EXPECT_EQ(f.HomoArti->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Pieza SI1"));
        }
        // Posting the line without leaving the column checks it as well.
        dialogos.clear();
        bool grabada = true;
        try {
            f.HomoArti->Post();
        } catch (const EAbort &) {
            grabada = false;
        }
        EXPECT_EQ(grabada, c.aviso == nullptr);
        // The rejected line is still in insertion. Without the cancel, the next Append would begin
        // with it pending.
        if (!grabada) f.HomoArti->Cancel();
    }
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, Descripcion FROM HOMOARTI")),
              QStringList{QStringLiteral("SI1|Pieza SI1")});
}

TEST_F(PaginaEvaluacion, ControlSuprimirBorraLaLineaTrasPreguntar)
{
    for (int linea : {1, 2})
        Ejecutar(QStringLiteral("INSERT INTO HOMOPROV (CodigoProveedor, Linea) VALUES (1, %1)").arg(linea));
    TfCCOMPROV &f = Abrir(1);
    f.HomoProv->First();
    respuestas = {QStringLiteral("NO")};
    f.DBGridHomoProv->SendKeyDown(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¿ Está seguro de querer eliminar la linea ?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOPROV")), "2");
    respuestas = {QStringLiteral("SI")};
    f.DBGridHomoProv->SendKeyDown(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea FROM HOMOPROV")), QStringList{QStringLiteral("2")});
    // A line being edited is not deleted, and nothing is asked.
    f.HomoProv->Edit();
    dialogos.clear();
    f.DBGridHomoProv->SendKeyDown(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(dialogos.isEmpty());
    f.HomoProv->Cancel();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM HOMOPROV")), "1");
}

TEST_F(PaginaEvaluacion, LaPaginaMuestraLosPeriodosDeEvaluacion)
{
    Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, DesdeFechaEvalProveedor, FechaOficialEvalProveedor, "
                            "NivelCategoriaProveedorA, NivelCategoriaProveedorB, NivelCategoriaProveedorC, "
                            "NivelCategoriaProveedorD) VALUES (1, '2026-01-01', '2026-06-30', 95, 85.5, 70, 50)"));
    CrearTablas({QStringLiteral("ENTRADA"), QStringLiteral("LENTRADA"), QStringLiteral("INSPECC")});
    // Supplier 1: one receipt in the official period, a line of 22 points and a perfect one.
    // Supplier 2: one receipt after it, of 31 points.
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, CodigoProveedor, Fecha) VALUES (100, 1, '2026-02-01'), "
                            "(101, 2, '2026-08-01')"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad) VALUES (100, 1, 12.5), (100, 2, 2.5), "
                            "(101, 1, 100.5)"));
    Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, PuntosDemerito) VALUES (1, '100/1', 22), "
                            "(2, '101/1', 31)"));
    MDCalidad = new TMDCalidad(QCoreApplication::instance());
    MDCalidad->ModuloDatosCreate(MDCalidad);
    // Without the styled look the kernel's red and grey are plain.
    struct Capacidades
    {
        QString antes = CapacidadesAplicacion;
        // The destructor puts the global setting back even if the test leaves early, so the other
        // tests keep the look they expect.
        ~Capacidades() { CapacidadesAplicacion = antes; }
    } capacidades;
    CapacidadesAplicacion.remove(QStringLiteral("Coat"));
    TfCCOMPROV &f = Abrir(1);
    // The inner tab is left on the articles on purpose: entering the page must bring the general
    // evaluation to the front.
    f.PageControl2->setCurrentWidget(f.TabArticulos);
    f.PageControl1->setCurrentWidget(f.TabEvaluacion);
    EXPECT_EQ(f.PageControl2->currentWidget(), f.TabEvaluacionGeneral);
    EXPECT_EQ(f.EditPeriodoEvaluacion->Caption(),
              QStringLiteral("Evaluación Contínua en el período 01/01/2026 - ") + DateToStr(Date()) + QStringLiteral(" ..."));
    EXPECT_EQ(f.EditPeriodoEvaluacionOficial->Caption(),
              QStringLiteral("Evaluación Oficial en el período 01/01/2026 - 30/06/2026 ..."));
    // The category and the index of each period, coloured by the category.
    const auto texto = [](const char *categoria, double iqs) {
        return QStringLiteral("Categoría ") + QLatin1String(categoria) + QStringLiteral(", Indice IQS = ") + FormatearNumero(5, iqs);
    };
    const auto color = [](const TLabel *etiqueta) { return etiqueta->styleSheet(); };
    // The expected colour is asked for in the same way whether or not the main form exists,
    // because the text colour depends on the style in use.
    const QColor textoNormal = QColorDeColor(fGENEINIC ? fGENEINIC->GetStyleSystemColor(clWindowText) : clWindowText);
    // With the levels stored above, 89.5 falls from 85.5 up to 95 and gives B. Both of the
    // receipt's lines lie in the two periods, so the official figures are the same.
    EXPECT_EQ(f.EditDatosEvaluacion->Caption(), texto("B", 89.5));
    EXPECT_EQ(f.EditDatosEvaluacionOficial->Caption(), texto("B", 89.5));
    EXPECT_EQ(color(f.EditDatosEvaluacion), QStringLiteral("color: ") + textoNormal.name());
    Ir(f, 2);
    // An index of 70 meets level C exactly, so the limit belongs to the category. C is shown in
    // red.
    EXPECT_EQ(f.EditDatosEvaluacion->Caption(), texto("C", 70));
    EXPECT_EQ(color(f.EditDatosEvaluacion), QStringLiteral("color: #ff0000"));
    // The single receipt of supplier 2 is dated 1 August, after the official period closed on 30
    // June. With nothing to evaluate, the category is "?", the index -1 and the colour grey.
    EXPECT_EQ(f.EditDatosEvaluacionOficial->Caption(), texto("?", -1));
    EXPECT_EQ(color(f.EditDatosEvaluacionOficial), QStringLiteral("color: #808080"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The page draws; KRM_CAPTURAS names a folder to keep the picture in.
    const QImage imagen = f.grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty())
        imagen.save(carpeta + QStringLiteral("/fCCOMPROV_Evaluacion.png"));
}

TEST_F(PaginaEvaluacion, LosListadosSeAbrenConElProveedor)
{
    AreaMDI();
    // The certificates listing is preset just for a supplier that has at least one, so 25 needs
    // this row.
    Ejecutar(QStringLiteral("INSERT INTO HOMOPROV (CodigoProveedor, Linea) VALUES (25, 1)"));
    TfCCOMPROV &f = Abrir(25);
    f.pbImprimir_ProveedorHomologadoClick(f.pbImprimir_ProveedorHomologado);
    auto *articulos = Abierto<TfCCOMLDH2>("fCCOMLDH2");
    ASSERT_NE(articulos, nullptr);
    EXPECT_EQ(articulos->DesdeProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(articulos->HastaProveedor->Text(), QStringLiteral("25"));
    // The supplier travels to the listing through these two globals. They must be back at 0 once
    // it is open, or the next opening would still be limited to 25.
    EXPECT_EQ(ListadoArticulosHomologadosDesdeProveedor, 0);
    EXPECT_EQ(ListadoArticulosHomologadosHastaProveedor, 0);

    f.pbImprimir_ListadoHomologadosClick(f.pbImprimir_ListadoHomologados);
    auto *proveedores = Abierto<TfCCOMLDH1>("fCCOMLDH1");
    ASSERT_NE(proveedores, nullptr);
    EXPECT_EQ(proveedores->DesdeProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(proveedores->HastaProveedor->Text(), QStringLiteral("25"));
    EXPECT_EQ(proveedores->DesdeFechaHomologacion->Text(), QStringLiteral("01/01/1900"));
    EXPECT_EQ(proveedores->HastaFechaHomologacion->Text(), QStringLiteral("31/12/9940"));
    EXPECT_TRUE(proveedores->DesdeFechaRevision->Text().isEmpty());
    EXPECT_EQ(proveedores->HastaFechaRevision->Text(), QStringLiteral("31/12/9940"));
    EXPECT_EQ(ListadoHomologadosDesdeProveedor, 0);

    // A supplier without certificates opens the listing with its own defaults.
    Ir(f, 1);
    f.pbImprimir_ListadoHomologadosClick(f.pbImprimir_ListadoHomologados);
    // A window closed with deferred deletion stays alive until its event is delivered, and no
    // event loop runs between the two clicks. Delivering it here leaves the search with live
    // windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    proveedores = Abierto<TfCCOMLDH1>("fCCOMLDH1");
    ASSERT_NE(proveedores, nullptr);
    EXPECT_EQ(proveedores->DesdeProveedor->Text(), QStringLiteral("0"));
    EXPECT_EQ(proveedores->HastaProveedor->Text(), QStringLiteral("999999999"));
}

TEST_F(PaginaEvaluacion, SinDerechoAlListadoNoSeAbre)
{
    AreaMDI();
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProgramasNoAccesibles"),
                                            QStringLiteral("Listado de Artículos Homologados por Proveedor"));
    TfCCOMPROV &f = Abrir(25);
    f.pbImprimir_ProveedorHomologadoClick(f.pbImprimir_ProveedorHomologado);
    // The refusal has to come before the form is created, not after: no listing exists, and the
    // globals that would have carried the supplier are still 0.
    EXPECT_EQ(Abierto<TfCCOMLDH2>("fCCOMLDH2"), nullptr);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Vd. no tiene acceso al programa Listado de Artículos Homologados por Proveedor")});
    EXPECT_EQ(ListadoArticulosHomologadosDesdeProveedor, 0);
}
