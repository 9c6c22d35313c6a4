// Invoicing the note on screen from the delivery-note entry form: the refusals before any run,
// the invoice of an invoiced note shown in the invoice listing (opened by class with its
// presets), a note invoiced only provisionally not invoiced again, and the right to the command.
#include "FactalbaPrueba.h"

#include "accounting/Contmodu.h"
#include "accounting/Efecmodu.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/SpeedButton.h"
#include "sales/FACTFAC3.h"
#include "sales/Factlfac.h"

#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

namespace {

// Presses the invoicing command of the delivery-note form on note 7 and checks the dialogs, the
// FACTURA and LALBARAN rows and the invoice listing it opens. SetUp adds the accounting and
// receivables modules, a user 9 with no programs barred, three series and two lines not yet
// invoiced. A factory registered under the listing's class name notes the selection globals at
// each opening and returns an empty widget. Cases change the data first, then open the form, queue
// their answers and press the button. The user, the selection and the two hooks are global, so
// TearDown has to put them back.
class FacturacionAlbaran : public LineasAlbaran
{
protected:
    // FACTURA is needed even by the refusal cases, which count its rows to prove that nothing was
    // written.
    QStringList TablasMas() const override
    {
        return {QStringLiteral("FACTURA"), QStringLiteral("FACTURA2"), QStringLiteral("COBRO"), QStringLiteral("PAGO"),
                QStringLiteral("INTRSTAT"), QStringLiteral("PARAEFEC"), QStringLiteral("FACTROB")};
    }
    void SetUp() override
    {
        LineasAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The receivables and accounting modules the invoicing run writes through.
        Ejecutar(QStringLiteral("DELETE FROM PARAEFEC"));
        // The parameters row is in place before the receivables module is created.
        Ejecutar(QStringLiteral("INSERT INTO PARAEFEC (IdRegistro, GestionEfectosNegativos) VALUES (1, 'NO')"));
        Crear(MDContabilidad);
        Crear(MDEfectos);
        {
            // The table object lives only in this block, so it is destroyed before the statements
            // below touch USUARIO.
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        // Some cases bar user 9 from a program. Removing the row first gives each case a user with
        // the empty list again.
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
        nucleo->DatabaseGeneral->Execute(
            QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
        usuarioAnterior = CodigoUsuarioActual;
        CodigoUsuarioActual = 9;
        // The selection is held in globals; resetting it keeps the ranges of an earlier case out
        // of what the factory records.
        InicializarSeleccionListadoFacturas();
        // The listing stands for itself: what matters is that it is opened with its presets.
        aperturas.clear();
        // Takes the place of the real listing for whoever opens it by class name. The globals are
        // read at the moment of opening, and give a string such as "120004-120004 0-999999999
        // 01/01/1990-31/12/9940": invoices, customers, dates.
        RegistrarClaseFormulario(QStringLiteral("TfFACTLFAC"), [this](QObject *) -> QWidget * {
            aperturas << QStringLiteral("%1-%2 %3-%4 %5-%6")
                             .arg(ListadoFacturasDesdeFactura)
                             .arg(ListadoFacturasHastaFactura)
                             .arg(ListadoFacturasDesdeCliente)
                             .arg(ListadoFacturasHastaCliente)
                             .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy"), ListadoFacturasDesdeFecha),
                                  FormatDateTime(QStringLiteral("dd/mm/yyyy"), ListadoFacturasHastaFecha));
            auto *w = new QWidget();
            // The widget has no parent. The guarded pointer lets TearDown delete it if it is still
            // there and do nothing if its opener has already destroyed it.
            abiertos << w;
            return w;
        });
        // Series 0 is the one whose VAT mode the cases change on the note's side; 2 includes VAT;
        // 3 does not, and has the function that admits a later date. None has a corrective
        // function.
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, Funcion, ModalidadIVA) VALUES (0, 'Facturas', ''), "
                                "(2, 'Facturas', 'IVA Incluido'), (3, 'Facturas Clave R.Especial 15', '')"));
        // The amounts are 3 x 12.5 = 37.5 and 2 x 100.5 = 201, so an invoice of the whole note has
        // a gross of 238.5. Both number columns at 0 mean neither invoiced nor provisionally
        // invoiced.
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, NumeroFactura, "
                                "NumeroFacturaProvisional) VALUES (7, 1, 'A', 3, 12.5, 37.5, 0, 0), (7, 2, 'B', 2, 100.5, 201, 0, 0)"));
    }

    void TearDown() override
    {
        for (const QPointer<QWidget> &w : abiertos) delete w.data();
        // The registered lambda captures this fixture, and so does the modal hook cleared next.
        // Left in place, either would be called on a destroyed object by a later case.
        RegistrarClaseFormulario(QStringLiteral("TfFACTLFAC"), TFabricaFormulario());
        TForm::AlMostrarModal() = nullptr;
        InicializarSeleccionListadoFacturas();
        CodigoUsuarioActual = usuarioAnterior;
        delete MDEfectos;
        delete MDContabilidad;
        LineasAlbaran::TearDown();
    }

    // Sets the series that invoicing takes by itself. The refresh is needed because the statement
    // goes round the parameters table the module holds.
    void SerieAutomatica(int serie)
    {
        Ejecutar(QStringLiteral("UPDATE PARAFACT SET SerieFacturacionAuto = %1").arg(serie));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // Any window the run shows (its validation reports) is recorded and closed.
    void CerrarVentanas()
    {
        TForm::AlMostrarModal() = [this](TForm &f) {
            // Captions and report texts are kept because the whole-run cases print them when no
            // invoice comes out, which tells why the run stopped.
            ventanas << f.Caption();
            // A detail window is closed by its own accept button, after its text has been copied
            // from both the memo and the browser. Any other window is cancelled through its modal
            // result.
            if (auto *v = qobject_cast<TfGENEDETA *>(&f)) {
                ventanas << v->TextoMemo() + v->WebBrowserDetalle->toPlainText();
                v->pbConforme->Click();
            }
            else
                f.SetModalResult(TModalResult::mrCancel);
        };
    }

    // Empties the dialogs before the click, so a case compares only those of its last press.
    // Openings and queued answers are not touched: a case that presses twice clears the first and
    // refills the second itself.
    void Facturar()
    {
        dialogos.clear();
        forma->pbImprimir3_Facturar->Click();
    }

    // One entry for each opening of the listing, and the captions and texts of the modal windows
    // shown.
    QStringList aperturas, ventanas;
    QList<QPointer<QWidget>> abiertos;
    // The user code in force before SetUp switched to 9.
    int usuarioAnterior = 0;
};

TEST_F(FacturacionAlbaran, ElBotonEstaActivo)
{
    Abrir();
    EXPECT_TRUE(forma->pbImprimir3_Facturar->isEnabled());
}

// Both mismatches are refused after the confirmation and before anything is written. In the first,
// series 0 is set to "IVA Incluido" and the invoice series 3 is not; in the second, series 0 has
// no mode and the invoice series 2 includes VAT.
TEST_F(FacturacionAlbaran, ModalidadIVADeLaSerieDebeCoincidir)
{
    struct Caso {
        const char *nombre;
        const char *modalidadAlbaran;
        int serieFactura;
        const char *aviso;
    } casos[] = {
        {"note with VAT included into a series without it", "IVA Incluido", 3,
         "A|¡No puede facturar un albarán \"IVA Incluido\" en una serie que no lo es!"},
        {"note without VAT included into a series with it", "", 2,
         "A|¡No puede facturar un albarán \"IVA NO Incluido\" en una serie que sí lo es!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Changed before the form is opened, so that the form starts with the mode of this round.
        Ejecutar(QStringLiteral("UPDATE SERIE SET ModalidadIVA = '%1' WHERE Codigo = 0").arg(QString::fromUtf8(c.modalidadAlbaran)));
        SerieAutomatica(c.serieFactura);
        Abrir();
        respuestas = {QStringLiteral("SI")};
        Facturar();
        EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿Está seguro de actualizar el Albarán como una Factura ahora?"),
                                         QString::fromUtf8(c.aviso)}));
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
        // Neither the real nor the provisional number may have been put on a line.
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura <> 0 OR NumeroFacturaProvisional <> 0")), 0);
        // The series had already been chosen when the refusal came, so the global keeps it.
        EXPECT_EQ(CodigoSerieFacturacion, c.serieFactura);
        EXPECT_TRUE(aperturas.isEmpty());
        // Each round opens its own form; the one from this round must be gone before the next.
        delete forma.data();
    }
}

// The automatic series is not set to 3 here, so a note dated tomorrow is refused. The last case of
// the suite runs the same date through series 3 and gets its invoice.
TEST_F(FacturacionAlbaran, FechaPosteriorSoloEnSerieClaveEspecial15)
{
    const QString manana = FormatDateTime(QStringLiteral("yyyy-mm-dd"), Date() + 1);
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Fecha = '%1' WHERE NumeroAlbaran = 7").arg(manana));
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Facturar();
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿Está seguro de actualizar el Albarán como una Factura ahora?"),
                                     QStringLiteral("A|¡No puede facturar un albarán con fecha posterior a la actual!")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
}

TEST_F(FacturacionAlbaran, RectificativaSinSerieDeEsaFuncion)
{
    // The number of a corrected invoice makes this a corrective note, and none of the three series
    // has the function that such an invoice needs.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroFacturaRectificada = '120001' WHERE NumeroAlbaran = 7"));
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Facturar();
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿Está seguro de actualizar el Albarán como una Factura ahora?"),
                                     QStringLiteral("A|¡Debe existir al menos una serie con la Función de Facturas Rectificativas!")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
}

// The pending edit is refused before the confirmation, so no answer is queued and the warning is
// the only dialog.
TEST_F(FacturacionAlbaran, AlbaranEnEdicion)
{
    Abrir();
    forma->Table1->Edit();
    Facturar();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe grabar o cancelar la edición antes de realizar este proceso!")});
    // Leaves edit mode, so the form is not destroyed with an edit pending.
    forma->Table1->Cancel();
}

TEST_F(FacturacionAlbaran, RespuestaNoNoHaceNada)
{
    Abrir();
    respuestas = {QStringLiteral("NO")};
    Facturar();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de actualizar el Albarán como una Factura ahora?")});
    // No series was chosen: the "NO" stops the command earlier than the VAT refusals, which leave
    // the chosen series in this global.
    EXPECT_EQ(CodigoSerieFacturacion, -1);
}

TEST_F(FacturacionAlbaran, AlbaranFacturadoAbreElListadoDeSuFactura)
{
    // The first line has only a provisional number and the second a real one, so taking the number
    // from the current or first line would miss 120004.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFacturaProvisional = 55 WHERE Linea = 1"));
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 120004 WHERE Linea = 2"));
    Abrir();
    // The current line is the provisional one: the real invoice of the note is still offered.
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    respuestas = {QStringLiteral("SI")};
    Facturar();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|Este albarán ya ha sido facturado. ¿Desea imprimir la factura asociada a la primera línea?")});
    // The invoice range is narrowed to the one invoice, while customers and dates stay wide open
    // so that they cannot filter it out.
    EXPECT_EQ(aperturas, QStringList{QStringLiteral("120004-120004 0-999999999 01/01/1990-31/12/9940")});

    // Answered "NO": nothing.
    aperturas.clear();
    respuestas = {QStringLiteral("NO")};
    Facturar();
    EXPECT_TRUE(aperturas.isEmpty());
}

// The lines are invoiced and the answer is yes, which would open the listing. The only thing in
// the way is the program barred to user 9.
TEST_F(FacturacionAlbaran, SinDerechoAlListadoNoSeAbre)
{
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 120004"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Facturas' WHERE Codigo = 9"));
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Facturar();
    EXPECT_TRUE(aperturas.isEmpty());
}

// A provisional number is enough for the note to count as invoiced, but there is no real invoice
// to print. The yes therefore ends in a warning, with neither a listing nor a new invoice.
TEST_F(FacturacionAlbaran, FacturadoSoloProvisionalmenteNoSeFacturaOtraVez)
{
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFacturaProvisional = 55"));
    Abrir();
    // The second "SI" would accept a further question; the dialogs expected below contain only
    // one.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    Facturar();
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|Este albarán ya ha sido facturado. ¿Desea imprimir la factura asociada a la primera línea?"),
                                     QStringLiteral("A|¡El albarán ya ha sido facturado!")}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroFactura <> 0")), 0);
    EXPECT_TRUE(aperturas.isEmpty());
}

TEST_F(FacturacionAlbaran, SinDerechoAFacturarNoHaceNada)
{
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Facturación de Albaranes' WHERE Codigo = 9"));
    // With an invoice on the lines the command would normally ask about printing it, so the
    // missing question shows that the right is checked first.
    Ejecutar(QStringLiteral("UPDATE LALBARAN SET NumeroFactura = 120004"));
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Facturar();
    // The kernel's refusal is the only message: no question is asked.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Facturación de Albaranes")});
    EXPECT_TRUE(aperturas.isEmpty());
}

// A whole run from the button: the note is invoiced, its lines carry the invoice and the listing
// opens on it; pressed again, the invoice is offered instead of a second one.
TEST_F(FacturacionAlbaran, FacturaElAlbaranYAbreElListadoEnSuFactura)
{
    // The tax number has its correct check letter: 12345678 modulo 23 is 14, which stands for Z.
    // The apostrophe in the name takes quoting through the whole run.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CIF = '12345678Z', Nombre = 'O''Brien' WHERE NumeroAlbaran = 7"));
    // Set before the button is pressed: a modal window shown by the run would otherwise wait for a
    // user who is not there.
    CerrarVentanas();
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Facturar();
    // Fatal, because the checks below read the number from the single row of FACTURA.
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1) << (dialogos + ventanas).join(u'\n').toStdString();
    const int factura = Contar(QStringLiteral("SELECT NumeroFactura FROM FACTURA"));
    EXPECT_GT(factura, 0);
    // Both lines of the note, and not just the current one, must carry the new number.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7 AND NumeroFactura = %1").arg(factura)), 2);
    // The sum of the two lines, 37.5 + 201, read back as text with a decimal comma.
    EXPECT_EQ(Valor(QStringLiteral("SELECT ImporteBruto FROM FACTURA")), QStringLiteral("238,5"));
    EXPECT_EQ(aperturas, QStringList{QStringLiteral("%1-%1 0-999999999 01/01/1990-31/12/9940").arg(factura)});
    // The form's lines show the invoice.
    EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("NumeroFactura"))->AsInteger(), factura);

    // The first opening is dropped, so the comparison below sees only that of the second press.
    aperturas.clear();
    respuestas = {QStringLiteral("SI")};
    Facturar();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1);
    EXPECT_EQ(aperturas, QStringList{QStringLiteral("%1-%1 0-999999999 01/01/1990-31/12/9940").arg(factura)});
}

// A note dated tomorrow is invoiced in a series of function "Facturas Clave R.Especial 15".
TEST_F(FacturacionAlbaran, FechaPosteriorSeFacturaEnSerieClaveEspecial15)
{
    const QString manana = FormatDateTime(QStringLiteral("yyyy-mm-dd"), Date() + 1);
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET Fecha = '%1', CIF = '12345678Z', Nombre = 'O''Brien' WHERE NumeroAlbaran = 7").arg(manana));
    // Series 3 is what sets this apart from the refused case with the same date.
    SerieAutomatica(3);
    CerrarVentanas();
    Abrir();
    respuestas = {QStringLiteral("SI")};
    Facturar();
    // Only the absence of this warning is checked, not the whole list, so other messages of the
    // run do not matter here.
    EXPECT_FALSE(dialogos.contains(QStringLiteral("A|¡No puede facturar un albarán con fecha posterior a la actual!")));
    EXPECT_EQ(FuncionSerieFacturacion, QStringLiteral("Facturas Clave R.Especial 15"));
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM FACTURA")), 1) << (dialogos + ventanas).join(u'\n').toStdString();
    // Counts the lines still without an invoice, so 0 means that both were invoiced.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7 AND NumeroFactura = 0")), 0);
    EXPECT_EQ(aperturas.size(), 1);
}

} // namespace
