// The delivery-note entry's documents of the note on screen: the carrier expedition dialog,
// the printed note through the listing, the shipping labels, the packing list with its right,
// the DeCA that holds the note, and the notes generated from periodic receipts.
#include "FactalbaPrueba.h"

#include "sales/FACTEENV.h"
#include "sales/FACTEMPA.h"
#include "sales/FACTEXPT.h"
#include "sales/FACTGREC.h"
#include "sales/Factlalb.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QPointer>

namespace {

// Records the presets a form opened by class would take; the form is a plain widget.
class FormularioRegistrado
{
public:
    // Registers a factory that runs Presets each time a form of this class is asked for. The
    // presets are read while the form is being made, so a global that the caller clears right
    // after opening is still caught. The lambda keeps this, so the object must stay where it was
    // built for as long as the registration lasts.
    FormularioRegistrado(const QString &Clase, std::function<QString()> Presets) : m_clase(Clase)
    {
        RegistrarClaseFormulario(Clase, [this, Presets](QObject *) -> QWidget * {
            llamadas << Presets();
            // The widget gets no parent and the owner argument is ignored. The QPointer turns null
            // if someone else deletes the widget first, so the destructor cannot delete it twice.
            auto *w = new QWidget;
            m_widgets << w;
            return w;
        });
    }
    // The empty factory goes in before the widgets are deleted, so no later opening can reach a
    // lambda whose object is gone.
    ~FormularioRegistrado()
    {
        RegistrarClaseFormulario(m_clase, TFabricaFormulario());
        for (const QPointer<QWidget> &w : m_widgets) delete w.data();
    }
    // One entry for each opening, in order; its size tells whether a click opened the form at all.
    QStringList llamadas;

private:
    QString m_clase;
    QList<QPointer<QWidget>> m_widgets;
};

} // namespace

TEST_F(LineasAlbaran, ExpedicionDeTransporteAbreElDialogoDelAlbaran)
{
    Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre) VALUES (3, 'Rápido')"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoTransporte = 3 WHERE NumeroAlbaran = 7"));
    TfFACTALBA &f = Abrir(7);
    int albaran = 0;
    QString transportista, titulo;
    // The hook captures locals by reference, so it is reset right after the click, before they go
    // out of scope. The dialog's values are copied here because it may no longer exist once the
    // click returns.
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *e = qobject_cast<TfFACTEXPT *>(&d)) {
            albaran = e->NumeroAlbaran;
            transportista = e->EditNombreTransporte->Text();
            titulo = e->windowTitle();
        }
        // Set for whatever form is shown, so an unexpected dialog is cancelled too instead of
        // waiting for a user.
        d.SetModalResult(TModalResult::mrCancel);
    };
    f.pbTransportar_GenerarExpedicionTransporte->Click();
    TForm::AlMostrarModal() = nullptr;
    EXPECT_EQ(albaran, 7);
    EXPECT_EQ(transportista, QStringLiteral("Rápido"));
    EXPECT_EQ(titulo, QStringLiteral("Generación de Etiquetas de Expedición"));
    EXPECT_EQ(f.pbTransportar_GenerarExpedicionTransporte->toolTip(), QStringLiteral("Generar Expedición de Transporte"));
}

// Both print buttons preset the listing to exactly this note, customer and date, even with
// another note of the same customer and date; only the direct one prints at once.
TEST_F(LineasAlbaran, ImprimirListaSoloEsteAlbaran)
{
    Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio) VALUES (8, '2026-11-02', 5, 1, 1)"));
    TfFACTALBA &f = Abrir(7);
    FormularioRegistrado listado(QStringLiteral("TfFACTLALB"), [] {
        // Gives, for note 7 of customer 5, "7-7|5-5|02/11/2026-02/11/2026|directo". Equal ends in
        // each pair mean the range holds a single value.
        return QStringLiteral("%1-%2|%3-%4|%5-%6|%7")
            .arg(ListadoAlbaranesDesdeAlbaran)
            .arg(ListadoAlbaranesHastaAlbaran)
            .arg(ListadoAlbaranesDesdeCliente)
            .arg(ListadoAlbaranesHastaCliente)
            .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy"), ListadoAlbaranesDesdeFecha))
            .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy"), ListadoAlbaranesHastaFecha))
            .arg(ImprimirDirectamente ? QStringLiteral("directo") : QStringLiteral("dialogo"));
    });
    f.pbImprimir2->Click();
    f.pbImprimir_ConDialogo->Click();
    EXPECT_EQ(listado.llamadas, (QStringList{QStringLiteral("7-7|5-5|02/11/2026-02/11/2026|directo"), QStringLiteral("7-7|5-5|02/11/2026-02/11/2026|dialogo")}));
    // The flag is global, so a value left at true would make the next listing print without its
    // dialog.
    EXPECT_FALSE(ImprimirDirectamente);
    EXPECT_EQ(f.pbImprimir2->toolTip(), QStringLiteral("Imprimir el albarán actual directamente"));
}

TEST_F(LineasAlbaran, EtiquetasDeEnvioYListaDeEmpaqueConSuDerecho)
{
    TfFACTALBA &f = Abrir(7);
    FormularioRegistrado etiquetas(QStringLiteral("TfFACTEENV"), [] { return QString::number(NumeroAlbaranEtiquetasEnvio); });
    f.pbImprimir4_EtiquetasEnvio->Click();
    EXPECT_EQ(etiquetas.llamadas, QStringList{QStringLiteral("7")});
    // The number was 7 inside the factory and is 0 again after the click, so the preset does not
    // reach a later opening.
    EXPECT_EQ(NumeroAlbaranEtiquetasEnvio, 0);

    // A row for user 9 that may already be there goes first, so the insert starts from a known
    // state with no program denied.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
    // The current user is a global that outlives the test. The checks up to the restore are
    // EXPECTs, which do not leave the function, so the last line is reached even when one fails.
    const int anterior = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    FormularioRegistrado empaque(QStringLiteral("TfFACTEMPA"), [] { return QString::number(NumeroAlbaranListaEmpaque); });
    f.pbAccederA_ListaEmpaque->Click();
    EXPECT_EQ(empaque.llamadas, QStringList{QStringLiteral("7")});
    // The right is withdrawn with the form already open, so the second click has to see the
    // changed row. The text must match the program name shown in the refusal.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Introducción de Lista de Empaque' WHERE Codigo = 9"));
    dialogos.clear();
    f.pbAccederA_ListaEmpaque->Click();
    // Still the one call from the permitted click: the refused one opened nothing.
    EXPECT_EQ(empaque.llamadas.size(), 1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Lista de Empaque")});
    CodigoUsuarioActual = anterior;
}

// A note held by a DeCA opens the DeCA entry; otherwise the question, and "NO" opens nothing.
TEST_F(LineasAlbaran, DeCADelAlbaran)
{
    // LDECA starts without a row for note 7, which is the case that brings up the question.
    CrearTablas({QStringLiteral("LDECA")});
    TfFACTALBA &f = Abrir(7);
    EXPECT_TRUE(f.pbDeCA->isEnabled());
    FormularioRegistrado deca(QStringLiteral("TfFACTFDCA"), [] { return QStringLiteral("DeCA"); });
    respuestas = {QStringLiteral("NO")};
    f.pbDeCA->Click();
    EXPECT_TRUE(deca.llamadas.isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|El documento DeCA aún no existe para este albarán. ¿Desea generarlo ahora?")});
    // The link is the pair of document type 'Albaran' and number 7. It is added after the form was
    // opened, so the second click must look it up again.
    Ejecutar(QStringLiteral("INSERT INTO LDECA (NumeroDocumento, TipoDocumentoAux, NumeroDocumentoAux) VALUES (3, 'Albaran', 7)"));
    // Emptied so that the check below speaks of the second click alone.
    dialogos.clear();
    f.pbDeCA->Click();
    EXPECT_EQ(deca.llamadas.size(), 1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The receipts dialog, accepted, leaves the form on the last note it made.
TEST_F(LineasAlbaran, RecibosLlevanAlUltimoAlbaranGenerado)
{
    CrearTablas({QStringLiteral("RECIBO")});
    // One receipt of customer 5: 2.5 units at 12.5 make 31.25.
    Ejecutar(QStringLiteral("INSERT INTO RECIBO (CodigoCliente, Linea, Periodicidad, CodigoArticulo, Descripcion, Cantidad, Precio, Importe) "
                            "VALUES (5, 1, 'Mensual', 'A', 'Cuota', 2.5, 12.5, 31.25)"));
    Ejecutar(QStringLiteral("UPDATE PARAFACT SET FacturacionPorRecibos = 'SI'"));
    TfFACTALBA &f = Abrir(7);
    // Only the receipts dialog is accepted, with customer 5 as its upper limit; the hook sets no
    // result for it and leaves that to its accept handler. Other dialogs are cancelled.
    TForm::AlMostrarModal() = [&](TForm &d) {
        if (auto *g = qobject_cast<TfFACTGREC *>(&d)) {
            g->HastaCliente->SetText(QStringLiteral("5"));
            g->pbConformeClick(nullptr);
        } else {
            d.SetModalResult(TModalResult::mrCancel);
        }
    };
    f.pbGenerar_RecibosClick(nullptr);
    TForm::AlMostrarModal() = nullptr;
    // Note 7 was on screen before, so 8 shows both the number given and that the form moved to it.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 8);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 8")), QStringLiteral("1"));
}
