// The delivery-note entry form: creation, the number of a new note by counter or by series,
// a number taken meanwhile by another workstation, the header saved on entering the lines grid,
// the invoiced-note guards and the deletion of a whole note in one unit of work.
#include "VentasPrueba.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/StringGrid.h"
#include "genew/modulo/GenemoduDialogos.h"
#include "platform/ui/Label.h"
#include "sales/Factalba.h"
#include "tests/support/VentanaActivaPrueba.h"

#include <QApplication>
#include <QPointer>

namespace {

class FormularioAlbaranes : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own SetUp, so it has to be
        // asked for here before touching the database.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("AGENTE"), QStringLiteral("FPAGO"), QStringLiteral("TRANSPRT"), QStringLiteral("RESPCTA"),
                     QStringLiteral("NALMACEN"), QStringLiteral("AGRPCION"), QStringLiteral("MOVIMTO"),
                     QStringLiteral("LINSTALC"), QStringLiteral("DECA"), QStringLiteral("BLOBTAB"), QStringLiteral("PAIS")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // Notes are numbered by counter unless a test calls Series again before opening the form.
        Series(QStringLiteral("NO"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (1, 'Euro', 'EUR', 1, 2)"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, CodigoMoneda, Origen) VALUES (5, 'Montajes O''Brien', 1, 'Nacional')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento) VALUES ('TORNILLO', 'Tornillo M8', 'Normal')"));
        // Stands in for the user at each dialog. A question is accepted only by "SI", so a test
        // that leaves `respuestas` empty declines it.
        responder = [this](TfGENEMENS &f) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                // An exhausted list yields a null string, which leaves the proposed text as it is;
                // an empty but not null reply would overwrite it.
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        // The form goes before the modules whose tables it uses. The QPointer becomes null if the
        // form was already destroyed, and deleting null does nothing.
        delete forma.data();
        // The corrected-invoices test creates this module itself, so it is released here, after
        // the form and before the base fixture.
        delete MDContabilidad;
        Ventas::TearDown();
    }

    // Replaces the single parameters row, so it can be called again within a test; the form must
    // be opened afterwards to start with the new value.
    void Series(const QString &valor)
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAFACT"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFACT (IdRegistro, Series) VALUES (1, '%1')").arg(valor));
        // The module keeps this table open and would otherwise go on showing the row just deleted.
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
    }

    // Anything raised while opening is a failure. It is an EXPECT because ASSERT macros return
    // without a value and cannot be used in a function that returns a reference.
    TfFACTALBA &Abrir()
    {
        dialogos.clear();
        forma = new TfFACTALBA(QCoreApplication::instance());
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        dialogos.clear();
        return *forma;
    }

    // Writes the note straight to the table without the form's checks or numbering, so it also
    // serves as a note posted by someone else while the form is open.
    void Albaran(int numero)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio) "
                                "VALUES (%1, '2026-11-02', 5, 'Montajes O''Brien', 1, 1)")
                     .arg(numero));
    }
    // Invoice 0 means not invoiced; any other number makes the line count as invoiced for the
    // form's guards. The amount is consistent with the rest: 12.5 at 2.5 gives 31.25.
    void Linea(int numero, int linea, int factura = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, "
                                "NumeroFactura, NumeroFacturaProvisional, CodigoCliente) "
                                "VALUES (%1, %2, 'TORNILLO', 'Tornillo M8', 12.5, 2.5, 31.25, %3, 0, 5)")
                     .arg(numero)
                     .arg(linea)
                     .arg(factura));
    }

    void TeclearNumero(const QString &texto)
    {
        forma->EditNumeroAlbaran->setText(texto);
        // Setting the text does not move the focus, so the exit handler that reads the number is
        // called by hand.
        forma->CampoClaveExit(forma->EditNumeroAlbaran);
    }
    // Reads the form's record buffer, so it also sees values not yet posted, while Valor reads
    // what is stored. Numbers come as text with a decimal comma, as in "12,5".
    QString Cabecera(const char *campo) { return forma->Table1->FieldByName(QString::fromLatin1(campo))->AsString(); }
    int Contar(const QString &sql) { return Valor(sql).toInt(); }

    QStringList respuestas;
    QPointer<TfFACTALBA> forma;
};

} // namespace

TEST_F(FormularioAlbaranes, SeAbreEnElUltimoAlbaranConSusLineas)
{
    Albaran(3);
    Albaran(4);
    Linea(4, 1);
    Linea(4, 2);
    TfFACTALBA &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Introducción de Albaranes"));
    EXPECT_EQ(f.objectName(), QStringLiteral("fFACTALBA"));
    // Abrir does no search in this fixture, so the position on note 4 is the form's own choice.
    EXPECT_EQ(Cabecera("NumeroAlbaran"), QStringLiteral("4"));
    EXPECT_EQ(f.Table2->RecordCount(), 2);
    // The number can't be typed over while an existing note is only being viewed.
    EXPECT_FALSE(f.EditNumeroAlbaran->isEnabled());
    // 2 lines of 12,5 at 2,5.
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Subtotal"))->AsFloat(), 62.5);
    // Albaran writes no Origen; "Nacional" is the value customer 5 has.
    EXPECT_EQ(Cabecera("Origen"), QStringLiteral("Nacional"));
}

// The lines grid's columns in their order with their titles (the amounts in the note's
// currency); the stock dimensions the company does not use are hidden.
TEST_F(FormularioAlbaranes, LasColumnasDeLasLineasLlevanSusTitulos)
{
    Albaran(4);
    TfFACTALBA &f = Abrir();
    QStringList columnas, visibles;
    // The collection holds hidden columns too, so their order and titles are checked along with
    // the rest.
    for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i) {
        const TColumn *c = f.DBGrid1->Columns()[i];
        columnas << c->FieldName() + u'=' + c->Title().Caption();
        if (c->Visible()) visibles << c->FieldName();
    }
    // One joined text compares fields, titles and order at once; moving a single column makes it
    // fail.
    EXPECT_EQ(columnas.join(u';'),
              QStringLiteral("CodigoAlmacenSalida=AS;CodigoArticulo=Artículo;Version=Versión;NumeroLote=N.Lote/Serie;Ubicacion=Ubicación;"
                             "Descripcion=Descripción;DescripcionAmpliada=...;Cantidad=Cantidad;Cantidad2=Cantidad (2);Precio=Precio (EUR);"
                             "Dto1=%Dto1;Dto2=%Dto2;Dto3=%Dto3;Importe=Importe (EUR);PorcentajeIVA=%IVA;PorcentajeRgo=%Rgo;NumeroBultos=N.Bultos;"
                             "TipoComision=Tipo Comisión;Comision=Comisión;NumeroRegistro=NumeroRegistro;LineaRegistro=Lin.Reg;"
                             "SuPedido=Su Pedido;NumeroMovimiento=N.Mov.Salida;NumeroMovimientoEntrada=N.Mov.Entrada;NumeroFactura=NumeroFactura"));
    for (const char *oculta : {"CodigoAlmacenSalida", "Version", "NumeroLote", "Ubicacion"})
        EXPECT_FALSE(visibles.contains(QString::fromLatin1(oculta))) << oculta;
    // CodigoAlmacenSalida comes first in the collection but is hidden, so the article becomes the
    // first column the user sees.
    EXPECT_EQ(visibles.first(), QStringLiteral("CodigoArticulo"));
}

// The amounts' titles follow the current note's currency; choosing a currency in the look-up
// takes its exchange rate and saves the header.
TEST_F(FormularioAlbaranes, LaMonedaDaElCambioYLosTitulosDeLosImportes)
{
    // Currency 3 has no abbreviation, to see the titles left without brackets.
    Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Cambio, Decimales) VALUES (2, 'Dolar', 'USD', 1.125, 2), "
                            "(3, 'Sin abreviatura', '', 2.5, 2)"));
    Albaran(3);
    Albaran(4);
    // Note 3 gets another currency than note 4, so moving between them must change the titles.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CodigoMoneda = 2, Cambio = 1.125 WHERE NumeroAlbaran = 3"));
    TfFACTALBA &f = Abrir();
    const auto titulo = [&f](const char *campo) { return f.DBGrid1->Columns().ColumnOfField(QString::fromLatin1(campo))->Title().Caption(); };
    EXPECT_EQ(titulo("Precio"), QStringLiteral("Precio (EUR)"));
    ASSERT_TRUE(f.Table1->FindKey({Variant(3)}));
    EXPECT_EQ(titulo("Precio"), QStringLiteral("Precio (USD)"));
    EXPECT_EQ(titulo("Importe"), QStringLiteral("Importe (USD)"));

    // The currency is placed in the field first and the click handler called after, as when the
    // look-up has returned its choice.
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("CodigoMoneda"))->SetAsInteger(3);
    f.EditCodigoMonedaClick(nullptr);
    // The test never posts: the browse state shows that the handler saved the header itself.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoMoneda FROM ALBARAN WHERE NumeroAlbaran = 3")), QStringLiteral("3"));
    // The rate went from 1.125 to 2.5, taken from the row of currency 3.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Cambio FROM ALBARAN WHERE NumeroAlbaran = 3")), QStringLiteral("2,5"));
    EXPECT_EQ(titulo("Precio"), QStringLiteral("Precio"));
    EXPECT_EQ(titulo("Importe"), QStringLiteral("Importe"));
}

namespace {

// The name-value editor as a user fills it: the vehicle typed, the arrival date kept.
class EditorEDI : public TEditorRegistroINIModulo
{
public:
    // The form receives the editor as a unique_ptr and may destroy it before the test looks, so
    // the caption is kept in a string of the test.
    explicit EditorEDI(QString *titulo) : m_titulo(titulo) {}
    TStringGrid *StringGrid() override { return &m_rejilla; }
    QStringList &OpcionesLineas() override { return m_opciones; }
    void SetListaValores(int, const QStringList &) override {}
    void SetEllipsis(int) override {}
    int AnchoNombre(const QString &) override { return 0; }
    void SetAnchoNombre(int) override {}
    void SetCaption(const QString &Caption) override { *m_titulo = Caption; }
    void SetDescripcion(const QString &) override {}
    TModalResult ShowModal() override
    {
        // Column 0 holds the names and column 1 the values. The row is looked up by name, so the
        // order of the template does not matter here.
        for (int i = 0; i < m_rejilla.RowCount(); ++i)
            if (m_rejilla.Cells(0, i) == QLatin1String("Matricula")) m_rejilla.SetCells(1, i, QStringLiteral("1234-BCD"));
        // Accepting is what makes the form take the values back into the field.
        return TModalResult::mrOk;
    }

private:
    QString *m_titulo;
    TStringGrid m_rejilla;
    QStringList m_opciones;
};

} // namespace

TEST_F(FormularioAlbaranes, LosDatosEDISeEditanConSuPlantilla)
{
    Albaran(4);
    // Only one of the three names is stored; the other two have to come from the template.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET DatosEDI = 'FechaLlegada=02/11/2026' WHERE NumeroAlbaran = 4"));
    TfFACTALBA &f = Abrir();
    QString titulo;
    auto &crear = DialogosModulo().crearEditorRegistroINI;
    const auto anterior = crear;
    // The factory is shared by the whole program, so the previous one is kept and put back right
    // after the call, before any check.
    crear = [&titulo](const QString &) { return std::unique_ptr<TEditorRegistroINIModulo>(new EditorEDI(&titulo)); };
    f.EditDatosEDIDblClick(f.EditDatosEDI);
    crear = anterior;
    EXPECT_EQ(titulo, QStringLiteral("Datos EDI"));
    // The handler opened the edit by itself and left it unposted for the user to confirm.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    // The plate typed in the editor comes first, the stored date keeps its value in second place,
    // and the hour nobody filled stays with an empty value.
    EXPECT_EQ(Cabecera("DatosEDI"), QStringLiteral("Matricula=1234-BCD\r\nFechaLlegada=02/11/2026\r\nHoraLlegada="));
    // The pending edit is dropped so that the form is not closed with it.
    f.Table1->Cancel();
}

// Leaving the delivery term of a new note goes on in the lines grid.
TEST_F(FormularioAlbaranes, TrasElPlazoDeEntregaDeUnAlbaranNuevoSiguenLasLineas)
{
    TfFACTALBA &f = Abrir();
    // Keyboard focus needs an active window, so the form must be shown before any hasFocus check
    // means something.
    MostrarVentanaActiva(f);
    f.AgregarClick(nullptr);
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(5);
    f.Table1->FieldByName(QStringLiteral("PlazoEntrega"))->SetAsString(QStringLiteral("15 días 'hábiles'"));
    Enfocar(f.EditPlazoEntrega);
    // Proves that the focus starts outside the grid, so the later check shows a real move.
    ASSERT_FALSE(f.DBGrid1->hasFocus());
    f.EditPlazoEntregaExit(f.EditPlazoEntrega);
    // Lets queued events run, so a focus change that is posted rather than immediate is also
    // counted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.pbCancelarClick(nullptr);
}

// Entering the lines grid saves the note being typed, once, with its checks, and leaves it on
// screen in browse with its first line started; a note being edited is saved the same way.
TEST_F(FormularioAlbaranes, EntrarEnLasLineasGrabaElAlbaranYEmpiezaSuPrimeraLinea)
{
    TfFACTALBA &f = Abrir();
    MostrarVentanaActiva(f);
    f.AgregarClick(nullptr);
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(5);
    // Freight other than zero needs its type, so both are filled to get past the checks.
    f.Table1->FieldByName(QStringLiteral("ImportePortes"))->SetAsFloat(12.5);
    f.Table1->FieldByName(QStringLiteral("TipoPortes"))->SetAsString(QStringLiteral("Pagados"));
    // No button is pressed: giving the grid the focus is what triggers the save.
    Enfocar(f.DBGrid1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT ImportePortes FROM ALBARAN WHERE NumeroAlbaran = 1")), QStringLiteral("12,5"));
    // The save's unit of work must be closed by the time the user starts on the lines.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.NumeroAlbaran(), 1);
    EXPECT_EQ(f.EditNumeroAlbaran->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    // Without warehouses the article's column is the first the line is typed in.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    ASSERT_NE(f.DBGrid1->SelectedField(), nullptr);
    EXPECT_EQ(f.DBGrid1->SelectedField()->FieldName(), QStringLiteral("CodigoArticulo"));
    // The started line already has the number under which the header was saved.
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger(), 1);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The empty line is discarded before leaving the grid, so no unfinished line goes along with
    // the header edit that follows.
    f.Table2->Cancel();

    // The focus has to leave the grid first, or focusing it again would not count as entering.
    Enfocar(f.EditPlazoEntrega);
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("SuPedido"))->SetAsString(QStringLiteral("P-'7'"));
    Enfocar(f.DBGrid1);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f.NumeroAlbaran(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT SuPedido FROM ALBARAN WHERE NumeroAlbaran = 1")), QStringLiteral("P-'7'"));
    // Still one note: the second entry updated the existing row instead of inserting another.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 1);
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.pbCancelarClick(nullptr);
    // Hidden before it is freed, as closing it does: the focused field is left while the form lives.
    f.hide();
}

// A note its checks refuse is not saved and the lines grid is not entered: the focus goes to
// the field the check names, or else back before the grid. The warning's closing, which gives
// the grid the focus again, does not run the save and its checks again.
TEST_F(FormularioAlbaranes, UnaCabeceraRechazadaNoDejaEntrarEnLasLineas)
{
    TfFACTALBA &f = Abrir();
    MostrarVentanaActiva(f);
    // Replaces the fixture's responder to imitate a window closing: if the grid has the focus
    // while the warning is up, its enter handler runs once more, nested inside the first save.
    responder = [this](TfGENEMENS &) {
        if (forma && forma->DBGrid1->hasFocus()) forma->DBGrid1->OnEnter(forma->DBGrid1);
        return int(TfGENEMENS::mrOk);
    };
    int comprobaciones = 0;
    // Wraps the form's own check to count its runs. The capture copies the old handler before the
    // assignment replaces it; without that copy the wrapper would end up calling itself.
    f.Table1->BeforePost = [&comprobaciones, anterior = f.Table1->BeforePost](TDataSet *d) {
        ++comprobaciones;
        anterior(d);
    };
    f.AgregarClick(nullptr);
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(5);
    // A negative amount is refused too, since the rule asks for a type whenever the freight is not
    // zero.
    f.Table1->FieldByName(QStringLiteral("ImportePortes"))->SetAsFloat(-181.50);
    Enfocar(f.EditPlazoEntrega);
    // Only the dialogs raised by entering the grid are to be compared.
    dialogos.clear();
    Enfocar(f.DBGrid1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe rellenar el Tipo de Portes cuando el Importe de Portes es distinto de cero!")});
    // One run in spite of the nested enter: a second would show the same warning again.
    EXPECT_EQ(comprobaciones, 1);
    // The refused note stays in insertion with what was typed, ready to be corrected.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_NE(f.Table2->State(), TDataSetState::dsInsert);
    EXPECT_FALSE(f.DBGrid1->hasFocus());
    // This check names no field for the focus, so the test only requires that it stay somewhere
    // inside the form.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(f.isAncestorOf(QApplication::focusWidget()));

    // The freight returns to zero to clear the first refusal; otherwise its warning could hide the
    // one for the missing customer.
    f.Table1->FieldByName(QStringLiteral("ImportePortes"))->SetAsFloat(0);
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(0);
    dialogos.clear();
    Enfocar(f.DBGrid1);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Debe asignar el Código del Cliente!")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    // Here the check does name a field, and the focus goes to it.
    EXPECT_TRUE(f.EditCodigoCliente->hasFocus());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 0);
    EXPECT_FALSE(TransaccionEnCurso);
    f.pbCancelarClick(nullptr);
    // Hidden before it is freed, as closing it does: the focused field is left while the form lives.
    f.hide();
}

TEST_F(FormularioAlbaranes, SinSeriesElNumeroEsElMayorMasUno)
{
    TfFACTALBA &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroAlbaran->Caption(), QStringLiteral("Nº Albarán"));
    // With no notes at all the highest counts as zero, so the first number is 1.
    EXPECT_EQ(Cabecera("NumeroAlbaran"), QStringLiteral("1"));
    EXPECT_FALSE(Cabecera("Fecha").isEmpty());
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(5);
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 1")), 1);
    EXPECT_FALSE(TransaccionEnCurso);
    // Leaves a gap after 1: the next number is 9 + 1 = 10, so gaps are not filled.
    Albaran(9);
    f.AgregarClick(nullptr);
    EXPECT_EQ(Cabecera("NumeroAlbaran"), QStringLiteral("10"));
    f.pbCancelarClick(nullptr);
}

TEST_F(FormularioAlbaranes, LaSerieTecleadaDaElNumeroOSeRechaza)
{
    // Set before Abrir so that the form starts in series mode and asks for a series instead of
    // proposing a number.
    Series(QStringLiteral("SI"));
    Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, FormaPago, ModalidadIVA) VALUES (12, 6, 7, 'Normal')"));
    TfFACTALBA &f = Abrir();
    f.AgregarClick(nullptr);
    EXPECT_EQ(f.LabelNumeroAlbaran->Caption(), QStringLiteral("Serie"));
    // Covers a series that does not exist, an empty text and texts that are not numbers. "12 OR
    // 1=1" starts with an existing code, so neither its first digits nor its use as a condition
    // may let it through.
    for (const char *tecleado : {"99", "", "12 OR 1=1", "1'2", "doce"}) {
        dialogos.clear();
        TeclearNumero(QString::fromUtf8(tecleado));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe la Serie !")}) << tecleado;
        // The refusal keeps the insertion open so that another series can be typed.
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert) << tecleado;
    }
    dialogos.clear();
    TeclearNumero(QStringLiteral("12"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Once the series is accepted, the same edit turns from asking for a series to showing the
    // number.
    EXPECT_EQ(f.LabelNumeroAlbaran->Caption(), QStringLiteral("Nº Albarán"));
    // The series has 6 digits in all: its code 12 takes two and the counter, starting at 1, fills
    // the other four, which gives 12 0001.
    EXPECT_EQ(Cabecera("NumeroAlbaran"), QStringLiteral("120001"));
    // The form keeps the payment method and VAT mode of the series in members of its own.
    EXPECT_EQ(f.FormaPagoSerie, 7);
    EXPECT_EQ(f.ModalidadIVASerie, QStringLiteral("Normal"));
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(5);
    f.pbConformeClick(nullptr);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 120001")), 1);
    // The next note of the series follows the highest.
    f.AgregarClick(nullptr);
    TeclearNumero(QStringLiteral("12"));
    // The number 120001 is already stored, so the counter part goes on to 0002.
    EXPECT_EQ(Cabecera("NumeroAlbaran"), QStringLiteral("120002"));
    f.pbCancelarClick(nullptr);
}

TEST_F(FormularioAlbaranes, UnNumeroFueraDeRangoSeRechaza)
{
    TfFACTALBA &f = Abrir();
    f.AgregarClick(nullptr);
    // Without series the typed text is the note's number. Zero and a negative fall below the
    // range, and a word that is not a number gets the same warning.
    for (const char *tecleado : {"0", "-3", "siete"}) {
        dialogos.clear();
        TeclearNumero(QString::fromUtf8(tecleado));
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El valor debe estar entre 1 y 9999999999 !")}) << tecleado;
    }
    f.pbCancelarClick(nullptr);
    // Cancelling leaves no trace of the number proposed or of those refused.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 0);
}

// Another workstation posts note 7 while this one has it on screen: this one's note takes 8.
TEST_F(FormularioAlbaranes, UnNumeroTomadoEntretantoSeReasigna)
{
    Albaran(6);
    TfFACTALBA &f = Abrir();
    f.AgregarClick(nullptr);
    // The number is only proposed at this point, 6 + 1, and nothing reserves it.
    ASSERT_EQ(Cabecera("NumeroAlbaran"), QStringLiteral("7"));
    // Written behind the form's back, after it took its number and before it posts.
    Albaran(7);
    f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(5);
    f.pbConformeClick(nullptr);
    // The user is told but not asked: the post looks for a new number and goes on with it.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|El Numero Albaran ha sido reasignado con el número 8")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 8")), 1);
    EXPECT_FALSE(TransaccionEnCurso);
    // The collision must not leave the error flag set, or it would affect the next unit of work.
    EXPECT_FALSE(ErrorEnTransaccion);
}

TEST_F(FormularioAlbaranes, UnAlbaranFacturadoNoSeModificaNiSeElimina)
{
    Albaran(7);
    Linea(7, 1, 501);
    Linea(7, 2, 501);
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    // The guard acts on opening the edit, before any field can change, and aborts with an
    // exception after warning.
    EXPECT_THROW(f.Table1->Edit(), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El albarán ya ha sido facturado!")});
    dialogos.clear();
    // The user accepts the deletion, so what stops it is the invoice guard and not the answer.
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // Searched within the list, because the confirmation question may be recorded beside the
    // warning.
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|No se puede eliminar el albarán Nº: 7 por estar ya facturado.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 2);
    EXPECT_FALSE(TransaccionEnCurso);
}

TEST_F(FormularioAlbaranes, EliminarUnAlbaranQuitaLineasInstalacionesYDeCA)
{
    Albaran(7);
    Albaran(8);
    for (int l = 1; l <= 3; ++l) Linea(7, l);
    // Note 8 has a line, an installation line and a DECA row of its own, to show that only what
    // belongs to note 7 is touched.
    Linea(8, 1);
    Ejecutar(QStringLiteral("INSERT INTO LINSTALC (NumeroInstalacion, Linea, NumeroAlbaran) VALUES (1, 1, 7), (1, 2, 8)"));
    Ejecutar(QStringLiteral("INSERT INTO DECA (NumeroDocumento, NumeroAlbaran) VALUES (40, 7), (41, 8)"));
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    // The only dialog is the question; deleting the lines one after another must not ask again.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 0);
    // The installation line is kept and only loses its link, which goes from 7 to 0; the row of
    // note 8 is unchanged.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NumeroAlbaran FROM LINSTALC ORDER BY Linea")), (QStringList{"0", "8"}));
    // Here the row itself goes: document 40 belonged to note 7, so 41 is the first one left.
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroDocumento FROM DECA")), QStringLiteral("41"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 8")), 1);
    EXPECT_FALSE(TransaccionEnCurso);
}

// Some lines invoiced, others not: the invoiced line refuses its deletion, the line already
// deleted comes back and the note stays.
TEST_F(FormularioAlbaranes, UnFalloAlEliminarDejaElAlbaranEntero)
{
    Albaran(7);
    Linea(7, 1);
    Linea(7, 2, 501);
    Linea(7, 3);
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    respuestas = {QStringLiteral("SI")};
    f.Eliminar1Click(nullptr);
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), 3);
    EXPECT_FALSE(TransaccionEnCurso);
    // Both flags must be clear for the user to be able to try again, as the message asks.
    EXPECT_FALSE(ErrorEnTransaccion);
}

// The customer's data: the shipping address numbered 1 replaces the customer's own address, a
// currency missing from MONEDA gives the rate 1, a consignment warehouse is taken.
TEST_F(FormularioAlbaranes, ElClienteDaSusDatosYSuDireccionDeEnvioUno)
{
    // Currency 9 has no row in MONEDA, and the customer has a name and address unlike those of the
    // shipping address, so it shows which source each value comes from.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Direccion, CIF, CodigoMoneda, DtoComercial, DtoPPago, TipoPortes, "
                            "ImportePortesPorDefecto, CodigoAlmacenConsignacion, CodigoPais, PorcentajeRetencionIRPF) VALUES "
                            "(6, 'Talleres D''Arc', 'Av. Norte 9', 'B87654321', 9, 12.5, 2.5, 'En Factura', 100.50, 'CONS', 'ES', 15)"));
    // The code 1 is what makes the form take this address without asking.
    Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, Tipo, Nombre, Direccion, Poblacion) VALUES "
                            "(6, '1', 'Envio', 'Nave 1', 'Polígono Sur 4', 'Sevilla')"));
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre) VALUES ('ES', 'España')"));
    TfFACTALBA &f = Abrir();
    f.AgregarClick(nullptr);
    f.EditCodigoCliente->setText(QStringLiteral("6"));
    // Leaving the field is what loads the customer; setting the text alone would not.
    f.EditCodigoClienteExit(f.EditCodigoCliente);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Cabecera("CodigoCliente"), QStringLiteral("6"));
    EXPECT_EQ(Cabecera("CodigoDireccionEnvio"), QStringLiteral("1"));
    EXPECT_EQ(Cabecera("Nombre"), QStringLiteral("Nave 1"));
    EXPECT_EQ(Cabecera("Direccion"), QStringLiteral("Polígono Sur 4"));
    // The shipping address has no CIF, so the customer's own stays while name and address are
    // replaced.
    EXPECT_EQ(Cabecera("CIF"), QStringLiteral("B87654321"));
    EXPECT_EQ(Cabecera("DtoComercial"), QStringLiteral("12,5"));
    EXPECT_EQ(Cabecera("DtoPPago"), QStringLiteral("2,5"));
    EXPECT_EQ(Cabecera("TipoPortes"), QStringLiteral("En Factura"));
    EXPECT_EQ(Cabecera("ImportePortes"), QStringLiteral("100,5"));
    // The customer's consignment warehouse becomes the note's entry warehouse.
    EXPECT_EQ(Cabecera("CodigoAlmacenEntrada"), QStringLiteral("CONS"));
    EXPECT_EQ(Cabecera("PorcentajeRetencionIRPF"), QStringLiteral("15"));
    EXPECT_EQ(Cabecera("Cambio"), QStringLiteral("1"));
    f.pbConformeClick(nullptr);
    // The stored row is read to show that the values survive the post; the bar separates the two
    // columns.
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente, Nombre FROM ALBARAN WHERE NumeroAlbaran = 1")), QStringLiteral("6|Nave 1"));
}

TEST_F(FormularioAlbaranes, UnCodigoDeClienteQueNoEsUnNumeroNoExiste)
{
    TfFACTALBA &f = Abrir();
    f.AgregarClick(nullptr);
    // The code 9 is a proper number without a customer. The others are not numbers, though two of
    // them begin with the existing code 5, which must not be enough.
    for (const char *codigo : {"5a", "5' OR '1'='1", "9", "<5>"}) {
        dialogos.clear();
        f.EditCodigoCliente->setText(QString::fromUtf8(codigo));
        f.EditCodigoClienteExit(f.EditCodigoCliente);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el cliente !")}) << codigo;
    }
    f.pbCancelarClick(nullptr);
}

// Before a post: a date before 1990, a new note without customer and freight charged without
// its type are refused; nothing is written.
TEST_F(FormularioAlbaranes, LaCabeceraSeRechazaAntesDeGrabar)
{
    TfFACTALBA &f = Abrir();
    struct Caso
    {
        const char *campo;
        Variant valor;
        const char *mensaje;
    };
    // Each case spoils one field of an otherwise valid note, so exactly one warning is expected.
    // The date is the last day before the limit, and the country code has an apostrophe to show
    // that it is looked up as plain text.
    const Caso casos[] = {{"Fecha", Variant::fromDateTime(EncodeDate(1989, 12, 31)), "A|¡La Fecha no es válida!"},
                          {"CodigoCliente", Variant(0), "A|¡Debe asignar el Código del Cliente!"},
                          {"ImportePortes", Variant(12.5), "A|¡Debe rellenar el Tipo de Portes cuando el Importe de Portes es distinto de cero!"},
                          {"CodigoPais", Variant(QStringLiteral("X'Y")), "A|¡No existe el Código de País!"}};
    for (const Caso &c : casos) {
        f.AgregarClick(nullptr);
        f.Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(5);
        // Written after the customer, so the customer case replaces the valid 5 with 0.
        f.Table1->FieldByName(QString::fromLatin1(c.campo))->SetValue(c.valor);
        dialogos.clear();
        f.pbConformeClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.mensaje)}) << c.campo;
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert) << c.campo;
        // The refused note is still in insertion and must be dropped before the next case starts a
        // new one.
        f.pbCancelarClick(nullptr);
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), 0);
    EXPECT_FALSE(TransaccionEnCurso);
}

// The corrected invoices are checked by the accounting module: a list of the customer's
// invoices is saved without its blanks; an invoice of another customer, or a reference that is
// not a number, is refused before anything is written; an empty list passes.
TEST_F(FormularioAlbaranes, LaListaDeFacturasRectificadasSeComprueba)
{
    // The other tests in this fixture do without this table and the module created next, so both
    // are made here, before the form opens.
    CrearTablas({QStringLiteral("FACTURA")});
    Crear(MDContabilidad);
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente) VALUES (12, '2026-10-01', 5)"));
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente) VALUES (13, '2026-10-02', 5)"));
    // Invoice 14 exists but belongs to customer 6, unlike 12 and 13.
    Ejecutar(QStringLiteral("INSERT INTO FACTURA (NumeroFactura, Fecha, CodigoCliente) VALUES (14, '2026-10-03', 6)"));
    Albaran(7);
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    // The first two lists begin with the valid 12, so the check must go on to the second
    // reference, and the warning must name the one that fails.
    const struct
    {
        const char *lista, *aviso;
    } rechazadas[] = {{"12, 14", "A|¡El Número de Factura Rectificada 14 no existe para ese cliente!"},
                      {"12,1x", "A|¡El Número de Factura Rectificada 1x es incorrecto!"},
                      {"'", "A|¡El Número de Factura Rectificada ' es incorrecto!"}};
    for (const auto &c : rechazadas) {
        SCOPED_TRACE(c.lista);
        f.Table1->Edit();
        f.Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(QString::fromUtf8(c.lista));
        dialogos.clear();
        f.pbConformeClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
        // Leaves the refused edit, so the next case starts from the stored note.
        f.pbCancelarClick(nullptr);
        // Nothing was stored in this column before, so an empty value shows that no part of the
        // list was saved.
        EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroFacturaRectificada FROM ALBARAN WHERE NumeroAlbaran = 7")), QString());
    }
    f.Table1->Edit();
    // The blank after the comma is accepted and removed, so the list is stored as "12,13".
    f.Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(QStringLiteral("12, 13"));
    dialogos.clear();
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroFacturaRectificada FROM ALBARAN WHERE NumeroAlbaran = 7")), QStringLiteral("12,13"));

    f.Table1->Edit();
    // Clears the list just saved; a note without corrected invoices has nothing to check.
    f.Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->SetAsString(QString());
    dialogos.clear();
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
}

TEST_F(FormularioAlbaranes, UnAlbaranConEnvioReservadoNoCambiaDeTransportista)
{
    Albaran(7);
    // The shipment identifier is what ties the note to a label; the carrier starts as 2.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'ENV-1', CodigoTransporte = 2 WHERE NumeroAlbaran = 7"));
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.Table1->Edit();
    // No post is needed: the assignment itself raises the warning.
    f.Table1->FieldByName(QStringLiteral("CodigoTransporte"))->SetAsInteger(3);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No se puede modificar el transportista. Este albarán tiene asociado una etiqueta "
                                                   "de expedición, tiene que eliminarla para poder continuar !")});
    // The form gives up the whole edit, not just the field, so the stored carrier is still 2.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoTransporte FROM ALBARAN WHERE NumeroAlbaran = 7")), QStringLiteral("2"));
}

// Changing the date of a kept note asks whether its lines are recalculated; the answer stays
// for the post, whose unit of work ends committed.
TEST_F(FormularioAlbaranes, CambiarLaFechaPreguntaPorLasLineas)
{
    Albaran(7);
    Linea(7, 1);
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.Table1->Edit();
    // Albaran stores 2 November, so this is a real change of date and the question has to appear.
    f.Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(EncodeDate(2026, 11, 5)));
    // Declining must still save the new date; only the recalculation of the lines is left out.
    respuestas = {QStringLiteral("NO")};
    f.pbConformeClick(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|El cambio que ha realizado afecta a las líneas del albarán. ¿Desea que se "
                                                   "recalculen los datos asociados a las líneas?")});
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    // Comparing with >= finds the new date whether or not it is stored with a time.
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7 AND Fecha >= '2026-11-05'")), 1);
    // The answer is forgotten after the post, so a later change asks again.
    EXPECT_TRUE(f.ForzadoRecalculoLineasAlbaran.isEmpty());
    EXPECT_FALSE(TransaccionEnCurso);
}

// The bank branch must exist (or be created when the user agrees); the account's check digits
// only warn.
TEST_F(FormularioAlbaranes, LaEntidadBancariaDebeExistirYLaCuentaSoloAvisa)
{
    CrearTablas({QStringLiteral("ENTIDAD")});
    Albaran(7);
    TfFACTALBA &f = Abrir();
    ASSERT_TRUE(f.Table1->FindKey({Variant(7)}));
    f.Table1->Edit();
    // These digits form a valid account. For the bank and branch, 0021000418 weighted by 1, 2, 4,
    // 8, 5, 10, 9, 7, 3, 6 adds up to 95, remainder 7 by 11, and 11 - 7 = 4; the account number
    // gives 105, remainder 6, and 5. The check digits are therefore 45.
    f.Table1->FieldByName(QStringLiteral("CodigoEntidad"))->SetAsString(QStringLiteral("2100"));
    f.Table1->FieldByName(QStringLiteral("CodigoSucursal"))->SetAsString(QStringLiteral("0418"));
    f.Table1->FieldByName(QStringLiteral("DigitosControl"))->SetAsString(QStringLiteral("45"));
    f.Table1->FieldByName(QStringLiteral("NumeroCuenta"))->SetAsString(QStringLiteral("0200051332"));
    respuestas = {QStringLiteral("NO")};
    // The control passed in selects the check: this one looks for the branch. Declining its
    // creation makes the validation fail.
    EXPECT_FALSE(f.ValidacionDatosOK(f.EditCodigoSucursal));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|No existe la Entidad/Sucursal Bancaria. ¿Desea crearla ahora?")});
    Ejecutar(QStringLiteral("INSERT INTO ENTIDAD (CodigoEntidad, CodigoSucursal, NombreEntidad) VALUES ('2100', '0418', 'Caixa d''Estalvis')"));
    dialogos.clear();
    // The same call passes silently once the row exists, so the earlier refusal came only from the
    // missing branch.
    EXPECT_TRUE(f.ValidacionDatosOK(f.EditCodigoSucursal));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // With this control the account's check digits are looked at, and 45 is right, so there is no
    // warning.
    EXPECT_TRUE(f.ValidacionDatosOK(f.EditCIF));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.Table1->FieldByName(QStringLiteral("DigitosControl"))->SetAsString(QStringLiteral("00"));
    // The result is still true with the wrong digits: the user is warned but not held back.
    EXPECT_TRUE(f.ValidacionDatosOK(f.EditCIF));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La CCC (Entidad-Sucursal-DC-Numero de Cuenta) no es válida!")});
    // The validations ran on an open edit that was never meant to be saved.
    f.Table1->Cancel();
}
