/*
 * Exercises the printing side of the kernel and its calculator: the print control in force, the
 * restyling of report forms, the listing header, the choice of a print format and the printing of
 * PDF files, web pages, trees and plain text. The base fixture puts its own functions behind the
 * printer list, the device of a job and the print dialog, so a test can answer as the user would
 * and then open the written pages with Poppler. The derived fixtures add a report header, a format
 * list or a tree. Much of this state is global, so teardown has to undo it before the fixture
 * dies.
 */
#include "tests/genew/ManejadoresPrueba.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/dialogos/Genecalc.h"
#include "genew/modulo/GenemoduImpresion.h"
#include "genew/dialogos/Genesele.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRShapes.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextBrowser>
#include <QTreeWidget>

#include <poppler-qt6.h>

#include <initializer_list>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// The kernel with a company whose general parameters are open, the print-format tables, and
// every print job written to a PDF file of its own in the test's folder. The print dialog is
// answered by `dialogo` (unset: a dialog shown fails the test).
class Impresion : public ManejadoresPrueba
{
protected:
    void SetUp() override
    {
        ManejadoresPrueba::SetUp();
        // A failed assertion in the base setup only leaves that function, so this check is what
        // stops the rest from running without a database.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablaParamGenerales(*nucleo->Database);
        // The single row of general parameters starts neutral: factors of 1, no margin and the
        // default font. Tests change it through Parametros.
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, ControlImpresionGeneral, MargenIzquierdoImpresora, "
                                "TipoCombinacionTramas, FCompresionListados, FCompresionTLetraListados, TipoLetraListados) "
                                "VALUES (1, '', 0, 'Standard', 1, 1, 'Por Defecto')"));
        Ejecutar(QStringLiteral(
            "CREATE TABLE IMPRESO (Codigo VARCHAR(20) NOT NULL, Descripcion VARCHAR(40) NULL, "
            "TipoDocumento VARCHAR(20) NULL, ControlImpresion VARCHAR(60) NULL, TablaControlImpresion VARCHAR(40) NULL, "
            "CONSTRAINT IMPRESO_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral(
            "CREATE TABLE CTRLIMPR (Id INT NOT NULL, CodigoImpreso VARCHAR(30) NULL, NombreTabla VARCHAR(40) NULL, "
            "ClaveRegistro VARCHAR(255) NULL, Fecha DATETIME NULL, Hora DATETIME NULL, CodigoUsuario VARCHAR(50) NULL, "
            "CONSTRAINT CTRLIMPR_Clave1 PRIMARY KEY (Id))"));
        // Links a print format and a workstation to a printer. The key is the pair, so the same
        // format can have another printer on another workstation.
        Ejecutar(QStringLiteral(
            "CREATE TABLE QMIMPRES (CodigoImpreso VARCHAR(20) NOT NULL, IdFromDevice VARCHAR(50) NOT NULL, "
            "IdImpresora VARCHAR(100) NULL, CONSTRAINT QMIMPRES_Clave1 PRIMARY KEY (CodigoImpreso, IdFromDevice))"));
        TKRMTable *p = modulo->ParamGenerales;
        // Closed before the connection and the table name change, and opened only now that
        // PARAGENE exists with its row.
        p->Close();
        p->SetConnection(nucleo->Database);
        p->SetTableName(QStringLiteral("PARAGENE"));
        p->Open();
        // The workstation name that rows of QMIMPRES are matched against in the format tests.
        NombreEquipo = QStringLiteral("PUESTO1");

        // Reads the member at the time of the call, so a test can still fill or change the list
        // after setup.
        ServiciosImpresoras().nombres = [this] { return impresoras; };
        ServiciosImpresoras().porDefecto = [] { return QStringLiteral("Predeterminada"); };
        ServiciosImpresoras().dispositivoTrabajo = [this](const QString &impresora) {
            auto dispositivo = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
            dispositivo->setOutputFormat(QPrinter::PdfFormat);
            dispositivo->setPageSize(QPageSize(QPageSize::A4));
            dispositivo->setPageOrientation(QPageLayout::Portrait);
            // Named before the device is added, so the first job writes trabajo0.pdf and each file
            // number equals the job's index in the vector.
            dispositivo->setOutputFileName(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(trabajos.size())));
            trabajos.push_back(std::move(dispositivo));
            impresorasTrabajos << impresora;
            // The vector keeps ownership. Growing it moves the unique pointers and not the
            // printers, so addresses handed out earlier stay valid.
            return trabajos.back().get();
        };
        // Comes after the service functions are in place, so the selection starts from the default
        // printer defined here.
        SeleccionarImpresoraPorDefecto();
        TPrintDialog::AlEjecutar() = [this](TPrintDialog &d) {
            ++dialogosImpresion;
            if (!dialogo) {
                // Returning false afterwards answers as a cancelled dialog, so the code under test
                // can finish while the failure is reported.
                ADD_FAILURE() << "unexpected print dialog";
                return false;
            }
            return dialogo(d);
        };
    }
    void TearDown() override
    {
        TPrintDialog::AlEjecutar() = nullptr;
        // Drops a printer picked by a test while the service functions, which capture this
        // fixture, can still be called. The next line then replaces them.
        SeleccionarImpresoraPorDefecto();
        ServiciosImpresoras() = TServiciosImpresoras{};
        trabajos.clear();
        TForm::AlMostrarModal() = nullptr;
        // The memo may be a member of the derived fixture, so the global pointer must not outlive
        // it. The other header globals are cleared so that one test's layout does not reach the
        // next.
        MemoRestriccionesListado = nullptr;
        PosicionesCabeceraListado.clear();
        AlturaCabeceraListado = 0;
        RestriccionesPendientesListado = false;
        ManejadoresPrueba::TearDown();
    }

    // Takes the text of an SQL SET clause. There is no WHERE, which is enough because the table
    // has one row, and the table is reopened so that the new values are read.
    void Parametros(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET ") + asignaciones);
        modulo->ParamGenerales->Close();
        modulo->ParamGenerales->Open();
    }

    // The PDF file a print job wrote.
    std::unique_ptr<Poppler::Document> Trabajo(int n)
    {
        // The slot stays in the vector as null, so later jobs keep their numbers and the same job
        // can be loaded again. An index out of range throws.
        trabajos.at(size_t(n)).reset(); // ends the job's file
        return Poppler::Document::load(dir.filePath(QStringLiteral("trabajo%1.pdf").arg(n)));
    }
    static QString TextoDe(Poppler::Document &d)
    {
        QString texto;
        // An empty rectangle asks Poppler for the text of the whole page. Pages are joined with
        // nothing between them.
        for (int i = 0; i < d.numPages(); ++i) texto += d.page(i)->text(QRectF());
        return texto;
    }

    QStringList impresoras;
    QStringList impresorasTrabajos;
    // The index is the job number used in the file name. Clearing the vector restarts the
    // numbering at 0, so later jobs write over the earlier files.
    std::vector<std::unique_ptr<QPrinter>> trabajos;
    // Returns true to accept and false to cancel. To choose a printer it calls
    // SeleccionarImpresora before returning.
    std::function<bool(TPrintDialog &)> dialogo;
    int dialogosImpresion = 0;
};

// ---- Effective print control ------------------------------------------------------------------

TEST_F(Impresion, ControlEfectivoPorModoGeneralYUltimaImpresion)
{
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO VALUES ('PD', 'Por defecto', 'Factura', 'Por Defecto', 'FACTURA')"));
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO VALUES ('BL', 'Bloqueado', 'Factura', 'Bloqueo', 'FACTURA')"));
    Ejecutar(QStringLiteral("INSERT INTO IMPRESO VALUES ('AV', 'Aviso', 'Pedido', 'Advertencia', 'PEDIDO')"));
    // FACTURA's latest printing (by date, time, then id) is through PD; PEDIDO's through AV.
    Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, CodigoImpreso, Fecha, Hora) VALUES (1, 'BL', '2026-05-02', '1899-12-30 10:00:00')"));
    // Beats id 1 on the hour alone, since both have the same date: 11:00 against 10:00.
    Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, CodigoImpreso, Fecha, Hora) VALUES (2, 'PD', '2026-05-02', '1899-12-30 11:00:00')"));
    // Has a higher id and a later hour than id 2 but an earlier date, so it would win only if the
    // date were not compared first.
    Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, CodigoImpreso, Fecha, Hora) VALUES (3, 'BL', '2026-05-01', '1899-12-30 12:00:00')"));
    Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, CodigoImpreso, Fecha, Hora) VALUES (4, 'AV', '2026-05-01', '1899-12-30 12:00:00')"));
    // A general mode that is not "Por Impreso" applies as it is, so PEDIDO gets "Bloqueo" although
    // its format says "Advertencia". With "Por Impreso" the format last printed decides: AV
    // imposes its own "Advertencia", while PD says "Por Defecto" and so yields the mode in
    // brackets. A table with no printed format gives "Ninguno".
    const struct { const char *general; const char *tabla; const char *modo; } casos[] = {
        {"", "FACTURA", "Ninguno"},
        {"Bloqueo", "PEDIDO", "Bloqueo"},
        {"Advertencia solo para Eliminar", "FACTURA", "Advertencia solo para Eliminar"},
        {"Por Impreso (Advertencia)", "FACTURA", "Advertencia"},
        {"Por Impreso (Bloqueo solo para Eliminar)", "FACTURA", "Bloqueo solo para Eliminar"},
        {"Por Impreso (Bloqueo)", "PEDIDO", "Advertencia"},
        {"Por Impreso (Bloqueo)", "ALBARAN", "Ninguno"},
        {"Por Impreso (Bloqueo)", "O'NEIL", "Ninguno"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.general) + " / " + caso.tabla);
        Parametros(QStringLiteral("ControlImpresionGeneral = ") + Entrecomillar(QString::fromUtf8(caso.general)));
        EXPECT_EQ(nucleo->GetControlImpresionEfectivo(QString::fromUtf8(caso.tabla)), QString::fromUtf8(caso.modo));
    }
    // A failed statement would leave an error dialog here, so this also shows that the quote in
    // O'NEIL did not break the query.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// ---- General parameters on report forms -----------------------------------------------------

// A report form: a silver page header with a white-on-black heading, a plain label, the
// company's name and logo; a detail band with a field, a memo, an expression, the page number
// and a line.
struct FormularioListado
{
    // Declared first because Nuevo makes it the owner of the other objects, and members are
    // initialised in this order. It deletes them when it is destroyed. For the same reason the
    // report and the bands come before the elements placed on them.
    QObject formulario;
    TQuickRep *informe = Nuevo<TQuickRep>("QuickRep1", nullptr);
    TQRBand *cabecera = Nuevo<TQRBand>("PageHeaderBand1", informe);
    TQRBand *detalle = Nuevo<TQRBand>("DetailBand1", informe);
    TQRLabel *encabezado = Nuevo<TQRLabel>("LabelCodigo", cabecera);
    TQRLabel *etiqueta = Nuevo<TQRLabel>("LabelNombre", cabecera);
    TQRImage *logotipo = Nuevo<TQRImage>("TituloLogotipoEmpresa", cabecera);
    TQRDBText *campo = Nuevo<TQRDBText>("QRDBText1", detalle);
    TQRMemo *memo = Nuevo<TQRMemo>("QRMemo1", detalle);
    TQRExpr *expresion = Nuevo<TQRExpr>("QRExpr1", detalle);
    TQRSysData *pagina = Nuevo<TQRSysData>("QRSysData1", detalle);
    TQRShape *linea = Nuevo<TQRShape>("QRShape1", detalle);

    FormularioListado()
    {
        // The colours differ from one element to the next, so a test can tell whether a value was
        // kept or replaced, and by what.
        cabecera->SetColor(QColor(192, 192, 192));
        detalle->SetColor(QColor(255, 255, 204));
        encabezado->Font().Color = Qt::white;
        encabezado->SetColor(QColor(0, 0, 128));
        etiqueta->Font().Color = QColor(0, 0, 255);
        for (TQRPrintable *e : std::initializer_list<TQRPrintable *>{memo, expresion, pagina, campo})
            e->Font().Color = QColor(128, 0, 0);
        linea->Pen().Color = Qt::red;
        // Switched on so that the margin and logo test can see it switched off.
        logotipo->SetStretch(true);
        int x = 10;
        for (TQRPrintable *e : Elementos()) {
            // Left edges run 10, 120, 230 and so on up to 780 for the line. Tests work out the
            // expected positions from this series.
            e->SetBounds(x, 5, 101, 17);
            e->Font().Size = 9;
            x += 110;
        }
        // The bands are not in Elementos, so their sizes are set apart. Scaled by 0.8, 11 and 8
        // give 8.8 and 6.4, which are cut to 8 and 6.
        cabecera->Font().Size = 11;
        detalle->Font().Size = 8;
    }
    template <class T>
    T *Nuevo(const char *nombre, TQRPrintable *donde)
    {
        // Two separate links are made: the constructor argument gives ownership to the form, and
        // SetParent below says where on the report the element sits. The report itself has no such
        // place.
        auto *p = new T(&formulario);
        p->setObjectName(QString::fromLatin1(nombre));
        if (donde) p->SetParent(donde);
        return p;
    }
    // The order matters: the constructor hands out the left edges in it, and the font test walks
    // it again with the same steps of 110.
    QList<TQRPrintable *> Elementos() const
    {
        return {encabezado, etiqueta, logotipo, campo, memo, expresion, pagina, linea};
    }
};

// The values that compression may change, gathered so that an element can be compared in one go
// before and after.
struct Huella
{
    int left, width, size;
    QString fuente;
    bool operator==(const Huella &) const = default;
};

Huella HuellaDe(const TQRPrintable *e)
{
    return {e->Left(), e->Width(), e->Font().Size, e->Font().Name};
}

TEST_F(Impresion, CompresionUnoYUnoPorDefectoNoCambiaNada)
{
    Parametros(QStringLiteral("FCompresionListados = 1, FCompresionTLetraListados = 1, TipoLetraListados = 'Por Defecto'"));
    FormularioListado f;
    QList<Huella> antes;
    // Taken before the call, because the parameters are applied to the same objects.
    for (TQRPrintable *e : f.Elementos()) antes << HuellaDe(e);
    nucleo->AplicarParametrosQuickReport(&f.formulario, f.informe);
    for (int i = 0; i < antes.size(); ++i)
        EXPECT_TRUE(HuellaDe(f.Elementos().at(i)) == antes.at(i)) << f.Elementos().at(i)->objectName().toStdString();
    // Checked apart because the loop above covers the elements and not the bands.
    EXPECT_EQ(f.cabecera->Font().Size, 11);
}

TEST_F(Impresion, CompresionConOtraFuenteDesplazaYCambiaLaFuente)
{
    // Only the font differs from the neutral case, yet that is enough for the adjustment to run:
    // each element moves 4 to the right while a width times 1 stays at 101.
    Parametros(QStringLiteral("FCompresionListados = 1, FCompresionTLetraListados = 1, TipoLetraListados = 'Courier New'"));
    FormularioListado f;
    nucleo->AplicarParametrosQuickReport(&f.formulario, f.informe);
    int x = 10;
    for (TQRPrintable *e : f.Elementos()) {
        SCOPED_TRACE(e->objectName().toStdString());
        EXPECT_EQ(e->Left(), x + 4);
        EXPECT_EQ(e->Width(), 101);
        // Lines and images have no text to restyle, so they are expected to keep Arial.
        const bool texto = !qobject_cast<TQRShape *>(e) && !qobject_cast<TQRImage *>(e);
        EXPECT_EQ(e->Font().Name, texto ? QStringLiteral("Courier New") : QStringLiteral("Arial"));
        x += 110;
    }

    // Other factors: positions, widths and sizes truncated; shapes and images keep their font.
    Parametros(QStringLiteral("FCompresionListados = 0.85, FCompresionTLetraListados = 0.8, TipoLetraListados = 'Por Defecto'"));
    FormularioListado g;
    nucleo->AplicarParametrosQuickReport(&g.formulario, g.informe);
    // Worked through for the label: 120 x 0.85 is 102, plus 4 gives 106. The width 85.85 is cut to
    // 85 and the size 7.2 to 7. The shift of 4 is added after scaling and is not scaled itself.
    EXPECT_TRUE(HuellaDe(g.etiqueta) == (Huella{int(120 * 0.85) + 4, int(101 * 0.85), 7, "Arial"}))
        << g.etiqueta->Left() << " " << g.etiqueta->Width() << " " << g.etiqueta->Font().Size;
    EXPECT_TRUE(HuellaDe(g.pagina) == (Huella{int(670 * 0.85) + 4, 85, 7, "Arial"}))
        << g.pagina->Left() << " " << g.pagina->Width() << " " << g.pagina->Font().Size;
    // The line is moved and narrowed like the others but keeps size 9, as the letter factor is not
    // applied to it.
    EXPECT_TRUE(HuellaDe(g.linea) == (Huella{int(780 * 0.85) + 4, 85, 9, "Arial"}));
    EXPECT_EQ(g.cabecera->Font().Size, 8);
    EXPECT_EQ(g.detalle->Font().Size, 6);

    // A factor 0 leaves the report as designed.
    Parametros(QStringLiteral("FCompresionListados = 0, FCompresionTLetraListados = 0.8, TipoLetraListados = 'Courier New'"));
    FormularioListado h;
    nucleo->AplicarParametrosQuickReport(&h.formulario, h.informe);
    // One zero factor is enough to drop the whole adjustment: the letter factor of 0.8 and Courier
    // New, both set here, have no effect either.
    EXPECT_TRUE(HuellaDe(h.etiqueta) == (Huella{120, 101, 9, "Arial"}));
}

TEST_F(Impresion, CombinacionesDeTramas)
{
    const QColor blanco(Qt::white), negro(Qt::black), plata(192, 192, 192), crema(255, 255, 204);
    struct Esperado
    {
        QColor cabecera, fondoEncabezado, fuenteEncabezado, fondoEtiqueta, fuenteEtiqueta, fondoCampo,
            fuenteMemo, lapiz;
        // One flag for two outcomes, since in these cases a heading is transparent exactly when it
        // has its full frame.
        bool marcoYTransparente;
    };
    const QColor azul(0, 0, 255), granate(128, 0, 0), rojo(Qt::red);
    // "Blanco y Negro" equals "Basica" with the blue, maroon and red turned black. "Standard"
    // differs from "Combinada" in keeping the silver header and whitening the field. A blank type
    // gives the same result as "Combinada".
    const struct { const char *tipo; Esperado e; } casos[] = {
        {"Standard", {plata, negro, blanco, blanco, azul, blanco, granate, rojo, false}},
        {"Basica", {blanco, blanco, negro, blanco, azul, crema, granate, rojo, true}},
        {"Combinada", {blanco, negro, blanco, blanco, azul, crema, granate, rojo, false}},
        {"", {blanco, negro, blanco, blanco, azul, crema, granate, rojo, false}},
        {"Blanco y Negro", {blanco, blanco, negro, blanco, negro, crema, negro, negro, true}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tipo);
        Parametros(QStringLiteral("TipoCombinacionTramas = ") + Entrecomillar(QString::fromLatin1(caso.tipo)));
        // A new form for each case, because applying the parameters overwrites the designed
        // colours that the next case starts from.
        FormularioListado f;
        nucleo->AplicarParametrosQuickReport(&f.formulario, f.informe);
        EXPECT_EQ(f.cabecera->Color(), caso.e.cabecera);
        // The detail band keeps its cream colour under every type tried, unlike the header band.
        EXPECT_EQ(f.detalle->Color(), crema);
        EXPECT_EQ(f.encabezado->Color(), caso.e.fondoEncabezado);
        EXPECT_EQ(f.encabezado->Font().Color, caso.e.fuenteEncabezado);
        EXPECT_EQ(f.encabezado->Transparent(), caso.e.marcoYTransparente);
        const TQRFrame &m = f.encabezado->Frame();
        // True only with all four sides drawn.
        EXPECT_EQ(m.DrawTop && m.DrawBottom && m.DrawLeft && m.DrawRight, caso.e.marcoYTransparente);
        EXPECT_EQ(f.etiqueta->Color(), caso.e.fondoEtiqueta);
        EXPECT_EQ(f.etiqueta->Font().Color, caso.e.fuenteEtiqueta);
        EXPECT_EQ(f.campo->Color(), caso.e.fondoCampo);
        EXPECT_EQ(f.memo->Font().Color, caso.e.fuenteMemo);
        EXPECT_EQ(f.pagina->Font().Color, caso.e.fuenteMemo);
        EXPECT_EQ(f.linea->Pen().Color, caso.e.lapiz);
    }
}

TEST_F(Impresion, MargenYLogotipo)
{
    Parametros(QStringLiteral("MargenIzquierdoImpresora = 25"));
    FormularioListado f;
    nucleo->AplicarParametrosQuickReport(&f.formulario, f.informe);
    // A value other than zero is taken over as the left margin. The logo loses its stretch in the
    // same call.
    EXPECT_EQ(f.informe->Page().LeftMargin, 25);
    EXPECT_FALSE(f.logotipo->Stretch());

    Parametros(QStringLiteral("MargenIzquierdoImpresora = 0"));
    FormularioListado g;
    nucleo->AplicarParametrosQuickReport(&g.formulario, g.informe);
    // Zero counts as no margin given: the page has 10 and not 0.
    EXPECT_EQ(g.informe->Page().LeftMargin, 10);
}

TEST_F(Impresion, SinParametrosGeneralesElInformeQuedaComoEstaba)
{
    // Closed before its table is dropped, so the kernel finds neither an open table nor one that
    // it could open.
    modulo->ParamGenerales->Close();
    Ejecutar(QStringLiteral("DROP TABLE PARAGENE"));
    FormularioListado f;
    EXPECT_NO_THROW(nucleo->AplicarParametrosQuickReport(&f.formulario, f.informe));
    // The logo is still stretched and the heading still navy, so no part of the restyling ran, and
    // no dialog was shown either.
    EXPECT_TRUE(f.logotipo->Stretch());
    EXPECT_EQ(f.encabezado->Color(), QColor(0, 0, 128));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// ---- The listing's page header ---------------------------------------------------------------

class CabeceraListado : public Impresion
{
protected:
    void SetUp() override
    {
        Impresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        banda->SetParent(&informe);
        // The object names have to match the keys of the position list below, since a label is put
        // back by looking up its own name.
        for (auto [etiqueta, nombre, top] : {std::tuple{&empresa, "TituloNombreEmpresa", 4},
                                             std::tuple{&titulo, "TituloListado", 20},
                                             std::tuple{&columna, "LabelCodigo", 40}}) {
            etiqueta->setObjectName(QString::fromLatin1(nombre));
            etiqueta->SetParent(banda);
            etiqueta->SetTop(top);
        }
        memo.SetParent(banda);
        // The kernel reaches the memo through this global pointer, which does not own it. The base
        // teardown clears it before the member is destroyed.
        MemoRestriccionesListado = &memo;
        // One "name=top" line for each label, with the same tops as given above. They are the base
        // of every layout, so repeated pages do not add up their shifts.
        PosicionesCabeceraListado = QStringLiteral("TituloNombreEmpresa=4\r\nTituloListado=20\r\nLabelCodigo=40\r\n");
        AlturaCabeceraListado = 60;
        // Marks the next header as the first one, the only one that may show the restrictions.
        // Printing a header lowers it.
        RestriccionesPendientesListado = true;
    }
    void Imprimir()
    {
        // Passed by reference to the handler, which could cancel the band by changing it. It must
        // still be true afterwards.
        bool imprimir = true;
        nucleo->PageHeaderBeforePrint(banda, imprimir);
        EXPECT_TRUE(imprimir);
    }

    TQuickRep informe;
    // Owned by the report, which therefore has to be declared before it. The labels and the memo
    // are plain members and are destroyed before the report.
    TQRBand *banda = new TQRBand(&informe);
    TQRLabel empresa, titulo, columna;
    TQRMemo memo;
};

TEST_F(CabeceraListado, RestriccionesSoloEnLaPrimeraCabecera)
{
    const QString encabezado = QStringLiteral("RESTRICCIONES Y OPCIONES DEL LISTADO: ");
    // The heading has 38 characters, so 362 more make a line of exactly 400 once the kernel has
    // put it in front.
    memo.SetText(QString(400 - encabezado.size(), u'x'));
    Imprimir();
    EXPECT_TRUE(memo.Lines().first().startsWith(encabezado));
    EXPECT_EQ(memo.Lines().first().size(), 400);
    // 400 characters on a portrait page: three lines of 15.
    EXPECT_EQ(memo.Height(), 45);
    EXPECT_TRUE(memo.Enabled());
    // The designed height of 60 plus the 45 of the memo. The title and the column label move down
    // by the same 45, from 20 to 65 and from 40 to 85, while the company name above the memo stays
    // at 4.
    EXPECT_EQ(banda->Height(), 105);
    EXPECT_EQ(titulo.Top(), 65);
    EXPECT_EQ(columna.Top(), 85);
    EXPECT_EQ(empresa.Top(), 4);
    EXPECT_FALSE(RestriccionesPendientesListado);

    // The next pages: the header as designed, and the heading is not put twice.
    Imprimir();
    EXPECT_FALSE(memo.Enabled());
    EXPECT_EQ(banda->Height(), 60);
    EXPECT_EQ(titulo.Top(), 20);
    EXPECT_EQ(columna.Top(), 40);
    // The memo is hidden but keeps its text, so a second heading could be added on any later page.
    // One occurrence shows that it was not.
    EXPECT_EQ(memo.Text().count(encabezado), 1);
}

TEST_F(CabeceraListado, AlturaDelMemoPorOrientacionYLongitud)
{
    // The heights fit 150 characters a line in portrait and 240 in landscape, with a further line
    // at an exact multiple: 299 characters take two lines and 300 take three. The shortest text
    // still gets two lines, or 30.
    const struct { const char *nombre; int longitud; bool apaisado; int altura; } casos[] = {
        // The memo's text ends with a line break: two characters more than its line.
        {"one line: at least two lines high", 40, false, 30},
        {"below 300 characters, portrait", 297, false, 30},
        {"300 characters, portrait", 298, false, 45},
        {"400 characters, landscape", 398, true, 30},
        {"below 480 characters, landscape", 477, true, 30},
        {"480 characters, landscape", 478, true, 45},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        informe.SetOrientation(caso.apaisado ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait);
        // The text already starts with the heading, which is 38 characters long and is not added
        // again. The length in the table is thus the full line, before the two characters of its
        // break.
        memo.SetText(QStringLiteral("RESTRICCIONES Y OPCIONES DEL LISTADO: ")
                     + QString(caso.longitud - 38, u'x'));
        // Raised again for each case, because the previous print lowered it and the memo would
        // then be hidden.
        RestriccionesPendientesListado = true;
        Imprimir();
        EXPECT_EQ(memo.Height(), caso.altura);
        // Always 60 plus this memo's height, although the band was left taller by the case before:
        // the designed height is the base and not the current one.
        EXPECT_EQ(banda->Height(), 60 + caso.altura);
    }
}

TEST_F(CabeceraListado, SinRestriccionesLaCabeceraQuedaComoSeDiseno)
{
    // A text made only of spaces and line breaks counts as no restrictions, just like an empty
    // one.
    for (const QString &texto : {QString(), QStringLiteral("  \r\n")}) {
        memo.SetText(texto);
        // Moved away from its designed place, so that finding it at 20 again proves it was put
        // back and not merely left alone.
        titulo.SetTop(99);
        RestriccionesPendientesListado = true;
        Imprimir();
        EXPECT_FALSE(memo.Enabled());
        EXPECT_EQ(banda->Height(), 60);
        EXPECT_EQ(titulo.Top(), 20);
        EXPECT_FALSE(memo.Text().contains(QLatin1String("RESTRICCIONES")));
        // The flag is lowered even though nothing was shown, so a later page does not try again.
        EXPECT_FALSE(RestriccionesPendientesListado);
    }
    // A label without a designed top goes to the top.
    PosicionesCabeceraListado.clear();
    Imprimir();
    EXPECT_EQ(titulo.Top(), 0);
}

// ---- Choosing a print format -------------------------------------------------------------------

class ElegirImpreso : public Impresion
{
protected:
    void SetUp() override
    {
        Impresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento) VALUES ('F1', 'Factura normal', 'Factura')"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento) VALUES ('F2', 'Factura de O''Neil', 'Factura')"));
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento) VALUES ('P1', 'Pedido', 'Pedido')"));
        // F1 has a printer for this workstation. F2 has one only for PUESTO2, so here it counts as
        // having none.
        Ejecutar(QStringLiteral("INSERT INTO QMIMPRES VALUES ('F1', 'PUESTO1', 'Laser Planta')"));
        Ejecutar(QStringLiteral("INSERT INTO QMIMPRES VALUES ('F2', 'PUESTO2', 'Laser Oficina')"));
        impresoras = {QStringLiteral("Laser Planta"), QStringLiteral("Oficina")};
        // Plays the user in the selection window: notes the title and the lines offered, then
        // picks the line equal to `eleccion`. A text that is not on the list, such as an empty
        // one, presses the cancel button.
        TForm::AlMostrarModal() = [this](TForm &f) {
            auto *d = qobject_cast<TfGENESELE *>(&f);
            ASSERT_NE(d, nullptr);
            titulo = d->Caption();
            ofrecidas.clear();
            for (int i = 0; i < d->ListBox1->count(); ++i) ofrecidas << d->ListBox1->item(i)->text();
            const int fila = ofrecidas.indexOf(eleccion);
            if (fila < 0) {
                d->pbCancelar->Click();
                return;
            }
            d->ListBox1->setCurrentRow(fila);
            d->pbAceptar->Click();
        };
    }

    // The whole line as shown, "code - description", and not just the code.
    QString eleccion;
    QString titulo;
    QStringList ofrecidas;
};

TEST_F(ElegirImpreso, ConImpresoraDelPuesto)
{
    eleccion = QStringLiteral("F1 - Factura normal");
    // The result joins the code of the format and the printer with a bar. The printer comes from
    // QMIMPRES, so the print dialog is not needed.
    EXPECT_EQ(nucleo->SeleccionarImpreso(QStringLiteral("Factura")), QStringLiteral("F1|Laser Planta"));
    EXPECT_EQ(titulo, QStringLiteral("Seleccione el impreso"));
    EXPECT_EQ(ofrecidas, (QStringList{"F1 - Factura normal", "F2 - Factura de O'Neil"}));
    EXPECT_EQ(dialogosImpresion, 0);
}

TEST_F(ElegirImpreso, SinImpresoraDelPuestoLaEligeElDialogo)
{
    eleccion = QStringLiteral("F2 - Factura de O'Neil");
    // Accepting is not enough to name a printer: the one in the result is whatever is selected
    // when the dialog returns.
    dialogo = [](TPrintDialog &) { return SeleccionarImpresora(QStringLiteral("Oficina")); };
    EXPECT_EQ(nucleo->SeleccionarImpreso(QStringLiteral("Factura")), QStringLiteral("F2|Oficina"));
    EXPECT_EQ(dialogosImpresion, 1);

    dialogo = [](TPrintDialog &) { return false; };
    // Giving up at the printer discards the format already picked, so callers get the same answer
    // as when no format is chosen.
    EXPECT_EQ(nucleo->SeleccionarImpreso(QStringLiteral("Factura")), QStringLiteral("Cancelar"));
}

TEST_F(ElegirImpreso, SinEleccionCancela)
{
    eleccion.clear();
    EXPECT_EQ(nucleo->SeleccionarImpreso(QStringLiteral("Factura")), QStringLiteral("Cancelar"));
    // A quote in the document type stays inside the literal.
    EXPECT_EQ(nucleo->SeleccionarImpreso(QStringLiteral("O'Neil")), QStringLiteral("Cancelar"));
    // The first call left two lines here, so an empty list means that the window was opened again
    // for the second type and had nothing to offer.
    EXPECT_TRUE(ofrecidas.isEmpty());
    EXPECT_EQ(dialogosImpresion, 0);
    EXPECT_TRUE(dialogos.filter(QStringLiteral("sentencia SQL")).isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ElegirImpreso, UnaConsultaFallidaNoSeOfreceComoImpresoNiComoImpresora)
{
    // The printer look-up fails: the print dialog chooses, the error text is no printer.
    Ejecutar(QStringLiteral("DROP TABLE QMIMPRES"));
    // Created again without the printer column, so the look-up is a statement that fails and not
    // one that finds no row.
    Ejecutar(QStringLiteral("CREATE TABLE QMIMPRES (CodigoImpreso VARCHAR(20) NOT NULL, IdFromDevice VARCHAR(50) NOT NULL)"));
    eleccion = QStringLiteral("F1 - Factura normal");
    dialogo = [](TPrintDialog &) { return SeleccionarImpresora(QStringLiteral("Oficina")); };
    EXPECT_EQ(nucleo->SeleccionarImpreso(QStringLiteral("Factura")), QStringLiteral("F1|Oficina"));
    EXPECT_EQ(dialogosImpresion, 1);

    // The list of formats fails: nothing is offered and the choice is cancelled.
    Ejecutar(QStringLiteral("DROP TABLE IMPRESO"));
    // Without the description column the list query fails in the same way.
    Ejecutar(QStringLiteral("CREATE TABLE IMPRESO (Codigo VARCHAR(20) NOT NULL, TipoDocumento VARCHAR(20) NULL)"));
    // Title and dialogs are emptied, so what is found below comes from the second call alone.
    titulo.clear();
    dialogos.clear();
    EXPECT_EQ(nucleo->SeleccionarImpreso(QStringLiteral("Factura")), QStringLiteral("Cancelar"));
    // Still empty, so the selection window was never opened for the failed list.
    EXPECT_TRUE(titulo.isEmpty());
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.first().startsWith(QLatin1String("A|Error. No es posible ejecutar la sentencia SQL")))
        << dialogos.first().toStdString();
}

// ---- PDF files, web pages and tree views ---------------------------------------------------

// A PDF of three pages: portrait, landscape with its left half black, portrait.
QString CrearPDFImpresion(const QString &archivo)
{
    QPdfWriter pdf(archivo);
    // At 72 dots per inch one painter unit is one point, so the page size in points can be used
    // directly as drawing coordinates.
    pdf.setResolution(72);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&pdf);
    p.drawText(50, 50, QStringLiteral("Primera"));
    // A new layout takes effect with the next page, so it is set before newPage each time.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    pdf.newPage();
    const QRect pagina = pdf.pageLayout().fullRectPoints();
    p.fillRect(QRect(0, 0, pagina.width() / 2, pagina.height()), Qt::black);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    pdf.newPage();
    p.drawText(50, 50, QStringLiteral("Tercera"));
    // Ends the painting so that the file is complete before the caller opens it.
    p.end();
    return archivo;
}

// How dark a part of a page is, 0 (white) to 1 (black).
double Oscuridad(Poppler::Page &pagina, bool mitadSuperior)
{
    // Rendered at 36 dots per inch, half a pixel per point: enough for an average and quick to
    // compute.
    const QImage imagen = pagina.renderToImage(36, 36).convertToFormat(QImage::Format_Grayscale8);
    const int desde = mitadSuperior ? 0 : imagen.height() / 2;
    double suma = 0;
    int n = 0;
    // Leaves out two pixels along the outer edges and along the middle, so that a blurred border
    // between black and white does not shift the average.
    for (int y = desde + 2; y < desde + imagen.height() / 2 - 2; ++y)
        for (int x = 2; x < imagen.width() - 2; ++x, ++n) suma += 255 - qGray(imagen.pixel(x, y));
    return suma / n / 255.0;
}

TEST_F(Impresion, PDFUnTrabajoPorPaginaYLaApaisadaGirada)
{
    const QString archivo = CrearPDFImpresion(dir.filePath(QStringLiteral("origen.pdf")));
    impresoras = {QStringLiteral("Laser Planta")};
    nucleo->ImprimirPDF(archivo, QStringLiteral("No Existe"));
    ASSERT_EQ(trabajos.size(), 3u);
    // A printer missing from the list leaves the default one.
    EXPECT_EQ(impresorasTrabajos, QStringList(3, QStringLiteral("Predeterminada")));
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        auto doc = Trabajo(n);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->numPages(), 1);
        const QSizeF tamano = doc->page(0)->pageSizeF();
        // All three jobs come out upright, the landscape page included, since the device is set to
        // portrait and the page is turned to fit.
        EXPECT_LT(tamano.width(), tamano.height());
    }
    // The landscape page turned a quarter turn clockwise: its left half is now the top half.
    auto girada = Trabajo(1);
    // The test page is black on its left half only. A turn the other way would put the black at
    // the bottom, and no turn would spread it over both halves.
    EXPECT_GT(Oscuridad(*girada->page(0), true), 0.9);
    EXPECT_LT(Oscuridad(*girada->page(0), false), 0.1);
    auto primera = Trabajo(0);
    EXPECT_LT(Oscuridad(*primera->page(0), true), 0.1);
    EXPECT_EQ(dialogosImpresion, 0);

    // Only the names are cleared. The jobs stay, so the next three are numbered 3 to 5 and leave
    // the first files alone.
    impresorasTrabajos.clear();
    nucleo->ImprimirPDF(archivo, QStringLiteral("Laser Planta"));
    EXPECT_EQ(impresorasTrabajos, QStringList(3, QStringLiteral("Laser Planta")));
}

TEST_F(Impresion, PDFSinImpresoraPreguntaYCancelarNoImprime)
{
    const QString archivo = CrearPDFImpresion(dir.filePath(QStringLiteral("origen.pdf")));
    impresoras = {QStringLiteral("Oficina")};
    dialogo = [](TPrintDialog &) { return false; };
    nucleo->ImprimirPDF(archivo, QString());
    EXPECT_EQ(dialogosImpresion, 1);
    // Cancelling comes before a device is requested, so there is no empty job file either.
    EXPECT_TRUE(trabajos.empty());

    dialogo = [](TPrintDialog &) { return SeleccionarImpresora(QStringLiteral("Oficina")); };
    nucleo->ImprimirPDF(archivo, QString());
    EXPECT_EQ(impresorasTrabajos, QStringList(3, QStringLiteral("Oficina")));
}

TEST_F(Impresion, PaginaWeb)
{
    nucleo->ImprimirWebBrowser(nullptr, QString());
    // A null view gives a warning and ends there. The print dialog is not reached, since no answer
    // is set and showing it would fail the test.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El control TEdgeBrowser no está inicializado.")});
    EXPECT_TRUE(trabajos.empty());

    QTextBrowser vista;
    vista.setHtml(QStringLiteral("<html><body><h1>Oferta</h1><p>Tornillos M8</p></body></html>"));
    dialogo = [](TPrintDialog &) { return false; };
    nucleo->ImprimirWebBrowser(&vista, QString());
    EXPECT_TRUE(trabajos.empty());

    // Accepts without choosing a printer, so the job goes to the one already selected.
    dialogo = [](TPrintDialog &) { return true; };
    nucleo->ImprimirWebBrowser(&vista, QString());
    ASSERT_EQ(trabajos.size(), 1u);
    auto doc = Trabajo(0);
    ASSERT_TRUE(doc);
    // The words can be read back, so the page was printed as text and not as a picture.
    EXPECT_TRUE(TextoDe(*doc).contains(QLatin1String("Tornillos M8")));
}

class ArbolImpreso : public Impresion
{
protected:
    void SetUp() override
    {
        Impresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The bar inside the text is there to check that it is printed as a comma and a space,
        // "Raíz, A".
        auto *raiz = new QTreeWidgetItem(&arbol, QStringList{QStringLiteral("Raíz|A")});
        auto *hijo = new QTreeWidgetItem(raiz, QStringList{QStringLiteral("Hijo")});
        new QTreeWidgetItem(hijo, QStringList{QStringLiteral("Nieto")});
        new QTreeWidgetItem(&arbol, QStringList{QStringLiteral("Segunda")});
        // The tree is never shown, so it needs an explicit size for its visible area to have
        // something to print.
        arbol.resize(300, 200);
        dialogo = [](TPrintDialog &) { return true; };
    }
    QTreeWidget arbol;
};

TEST_F(ArbolImpreso, TodoElArbolComoTexto)
{
    // The answer to the question about the visible area. "NO" prints the whole tree as text,
    // including branches that were never expanded.
    respuestas = {QStringLiteral("NO")};
    nucleo->ImprimirTreeView(&arbol, QStringLiteral("Titulo=Árbol de pruebas"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea imprimir solo el área visible?")});
    ASSERT_EQ(trabajos.size(), 1u);
    auto doc = Trabajo(0);
    ASSERT_TRUE(doc);
    const QString texto = TextoDe(*doc);
    const QStringList enOrden = {"ÁRBOL DE PRUEBAS", "- Raíz, A", "- Hijo", "- Nieto", "- Segunda"};
    qsizetype desde = 0;
    for (const QString &parte : enOrden) {
        // Each search starts where the last part was found, so the parts must appear in this
        // order. A part not found gives -1 and fails the check.
        const qsizetype en = texto.indexOf(parte, desde);
        EXPECT_GE(en, desde) << parte.toStdString() << " in " << texto.toStdString();
        if (en >= 0) desde = en;
    }
}

TEST_F(ArbolImpreso, SoloElAreaVisibleOCancelado)
{
    respuestas = {QStringLiteral("SI")};
    nucleo->ImprimirTreeView(&arbol, QString());
    ASSERT_EQ(trabajos.size(), 1u);
    auto doc = Trabajo(0);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->numPages(), 1);
    // The visible area is printed as an image, so this checks only that something was drawn on the
    // page.
    EXPECT_GT(Oscuridad(*doc->page(0), true), 0.0);

    // Frees the finished job, so that an empty vector afterwards means the cancelled print made
    // none.
    trabajos.clear();
    respuestas = {QStringLiteral("NO")};
    dialogo = [](TPrintDialog &) { return false; };
    nucleo->ImprimirTreeView(&arbol, QString());
    EXPECT_TRUE(trabajos.empty());
}

TEST(ImprimirTexto, LineasConMargen)
{
    using genemodu::LineasTextoImpreso;
    // The margin of 5 gives five blank lines on top and five spaces on both sides of each line
    // with text. The title is put in capitals and followed by a blank line without spaces.
    EXPECT_EQ(LineasTextoImpreso(QStringLiteral("uno\r\ndos"), QStringLiteral("Título"), QStringLiteral("Margen=5")),
              (QStringList{"", "", "", "", "", "     TÍTULO     ", "", "     uno     ", "     dos     "}));
    // A margin that is not a number, is negative or is not given counts as 0: no blank lines on
    // top and no spaces.
    for (const char *opciones : {"", "Margen=x", "Margen=-3", "Otra=1"})
        EXPECT_EQ(LineasTextoImpreso(QStringLiteral("uno"), QStringLiteral("t"), QString::fromLatin1(opciones)),
                  (QStringList{"T", "", "uno"}))
            << opciones;
    // The margin is also found between other options parted by commas. An empty text adds nothing
    // after the blank line below the title.
    EXPECT_EQ(LineasTextoImpreso(QString(), QStringLiteral("t"), QStringLiteral("Copias=2,Margen=1,Otra=3")),
              (QStringList{"", " T ", ""}));
}

TEST_F(Impresion, ImprimirTextoSinImpresoraAvisa)
{
    ServiciosImpresoras().dispositivoTrabajo = [this](const QString &) {
        // A device whose output cannot be opened.
        auto dispositivo = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        dispositivo->setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so painting on this device cannot start, and the user must be
        // told with a single warning.
        dispositivo->setOutputFileName(dir.filePath(QStringLiteral("no/existe/trabajo.pdf")));
        trabajos.push_back(std::move(dispositivo));
        return trabajos.back().get();
    };
    TModuloDatos::ImprimirTexto(QStringLiteral("uno"), QStringLiteral("Prueba"), QString());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Error Imprimiendo el texto!")});
}

// ---- The calculator ----------------------------------------------------------------------------

TEST_F(Impresion, CalculadoraMuestraElValorYDevuelveElResultado)
{
    auto calculadora = std::make_unique<TfGENECALC>();
    // The kernel shows the calculator through this global pointer, which does not own the form. It
    // is set back to null at the end, before the form is destroyed.
    fGENECALC = calculadora.get();
    QStringList mostrados;
    TForm::AlMostrarModal() = [&](TForm &f) {
        ASSERT_EQ(&f, calculadora.get());
        mostrados << calculadora->Display->text();
        // Stands in for the user: doubles the value shown and accepts, so each expected result is
        // twice the displayed number.
        calculadora->EjecutarFuncion(QStringLiteral("Multiplicar"));
        calculadora->EjecutarFuncion(QStringLiteral("2"));
        calculadora->EjecutarFuncion(QStringLiteral("Igual"));
        calculadora->SetModalResult(TModalResult::mrOk);
    };
    EXPECT_DOUBLE_EQ(nucleo->Calculadora(1234.5), 2469);
    calculadora->EjecutarFuncion(QStringLiteral("PonerACero"));
    // The value is shown as "0,33" and the sum is done with that: 0.33 x 2 is 0.66, where the full
    // third would give 0.6667.
    EXPECT_NEAR(nucleo->Calculadora(1.0 / 3), 0.66, 1e-9);
    // The same form serves all three calls, so it is set to zero between them to keep the previous
    // result out of the next sum.
    calculadora->EjecutarFuncion(QStringLiteral("PonerACero"));
    EXPECT_DOUBLE_EQ(nucleo->Calculadora(0), 0);
    EXPECT_EQ(mostrados, (QStringList{"1234,5", "0,33", "0"}));
    fGENECALC = nullptr;
}

} // namespace
