// The packing-list entry of a delivery note: the generation from the note's lines, the rows
// typed with their look-ups, the key protection, the recalculation into the note header only
// while the totals button is pressed, the deletion by a range of note lines, two workstations
// adding rows at once, and the opening by class with the user's right.
#include "VentasPrueba.h"

#include "edi/ODETCFTP.h"
#include "sales/FACTEMPA.h"

#include "edi/ODETLALB.h"
#include "edi/ODETLAVI.h"
#include "sales/FACTLETQ.h"
#include "sales/FACTLPAQ.h"

#include "edi/ODETEDES.h"
#include "edi/ODETMODU.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

// Every case starts from the same data: customer 5, two packagings, articles A and B, and note 70
// with a single line of 25 units of A. Cases queue their dialog answers in respuestas, act on a
// window opened with Abrir, and then read dialogos and the LPACKING rows.
class ListaEmpaque : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run on a database that was never prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ENVASE"), QStringLiteral("LPACKING"), QStringLiteral("CLIEARTI")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        // The apostrophes in O'Brien, CAJA'S and later AV'1 are deliberate: a statement or filter
        // that pasted these values without doubling the quote would fail.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (5, 'O''Brien')"));
        Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Peso, Medidas, NumeroEtiquetas) VALUES "
                                "('CAJA''S', 'Caja', 1.25, '400x300x200', 2), ('PALET', 'Palet', 20.5, '1200x800x150', 1)"));
        // A has 10 units per package and 2 packages per container, which splits evenly into
        // neither for 25 units. B has 0 for both and an empty container code, the case where no
        // division is possible. The masses 0.5 and 2.5 are per unit.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento, MasaNeta, CantidadPorEnvase, "
                                "CantidadEnvasesContenedor, CodigoEnvase, CodigoEnvaseContenedor, ConEtiquetaArticulo) VALUES "
                                "('A', 'Tornillo', 'Normal', 0.5, 10, 2, 'CAJA''S', 'PALET', 'SI'), "
                                "('B', 'Tuerca', 'Normal', 2.5, 0, 0, 'CAJA''S', '', 'NO')"));
        Nota(70);
        Linea(70, 1, QStringLiteral("A"), 25);
        // Answers every dialog in place of the user. The lambda captures the fixture, so it reads
        // whatever list the running case has put in respuestas at that moment.
        responder = [this](TfGENEMENS &f) {
            // One answer is taken for each dialog of any kind, a plain notice included, so a case
            // with a notice between two questions must queue a filler for it. An exhausted list
            // gives a null string.
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("P")) {
                // Null and empty differ here: a null answer accepts the value the prompt proposes,
                // while an empty, non-null one would overwrite it with nothing.
                if (!r.isNull()) f.EditRespuesta->setText(r);
                return int(TfGENEMENS::mrOk);
            }
            // Anything but SI counts as No, so a confirmation that a case did not expect declines
            // instead of going ahead.
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        dialogos.clear();
    }

    void TearDown() override
    {
        // Deleting one window may delete others: hold them by guarded pointers first.
        QList<QPointer<TfFACTEMPA>> abiertas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TfFACTEMPA *>(w)) abiertas << f;
        // A window already deleted along with an earlier one has left its guarded pointer null,
        // and deleting null does nothing. The windows go before the base TearDown runs, while what
        // it takes down is still there.
        for (const QPointer<TfFACTEMPA> &f : abiertas) delete f.data();
        // A case that stops before its window takes the preset would otherwise pass its note
        // number on to the next case.
        NumeroAlbaranListaEmpaque = 0;
        Ventas::TearDown();
    }

    // Each note has customer 5 and the date 2026-03-02; the cases that open listings expect these
    // back as "5" and "02/03/2026".
    void Nota(int numero)
    {
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, Nombre, CodigoMoneda, Cambio) "
                                "VALUES (%1, '2026-03-02', 5, 'O''Brien', 1, 1)")
                     .arg(numero));
    }
    // The article code goes into the SQL as it is, so it must hold no apostrophe. It is used
    // twice, as the code and inside the description, which is why A later shows as "A - Art A".
    // The number is formatted with a decimal point whatever the locale, as SQL needs.
    void Linea(int nota, int linea, const QString &articulo, double cantidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Importe, CodigoCliente) "
                                "VALUES (%1, %2, '%3', 'Art %3', %4, 100.5, 5)")
                     .arg(nota)
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad));
    }
    // The note line is passed as text and placed without quotes, so that "NULL" can make a row
    // tied to no line. Weights and packagings are constants: the net weight is 2.5 whatever the
    // quantity, which matters wherever a case checks totals.
    void Fila(int nota, int linea, const QString &lineaAlbaran, int contenedor, int envase, double cantidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad, "
                                "CodigoEnvase, CodigoEnvaseContenedor, MedidasEnvaseContenedor, PesoEnvaseContenedor, PesoNeto, PesoEnvase) "
                                "VALUES (%1, %2, %3, %4, %5, %6, 'CAJA''S', 'PALET', '1200x800x150', 20.5, 2.5, 1.25)")
                     .arg(nota)
                     .arg(linea)
                     .arg(lineaAlbaran)
                     .arg(contenedor)
                     .arg(envase)
                     .arg(cantidad));
    }
    // The note number travels through a global that the constructor reads, so it must be set
    // before the window is made. Notices raised while opening are dropped, and cases see only
    // those their own actions cause. The caller deletes the window.
    TfFACTEMPA *Abrir(int nota)
    {
        NumeroAlbaranListaEmpaque = nota;
        auto *f = new TfFACTEMPA();
        dialogos.clear();
        return f;
    }
    // Gives one text line per stored row, in row order, with the columns joined by bars and a
    // decimal comma, as in "1|1|0|1|7,5". It queries the database and not the window's table, so a
    // row still being typed does not appear.
    QString Packing(int nota, const char *columnas = "Linea, LineaAlbaran, NumeroEnvaseContenedor, NumeroEnvase, Cantidad")
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT %1 FROM LPACKING WHERE NumeroAlbaran = %2 ORDER BY Linea")
                                           .arg(QLatin1String(columnas))
                                           .arg(nota))
            .join(u'\n');
    }
    // Moves to the column of the field as the user does: the column left runs its look-ups.
    static void IrAColumna(TfFACTEMPA &f, const char *campo)
    {
        // A field name that matches no column leaves the selection where it was, and then no
        // look-up runs.
        for (int i = 0; i < f.DBGrid1->Columns().Count(); ++i)
            if (f.DBGrid1->Columns()[i]->FieldName() == QLatin1String(campo)) f.DBGrid1->SetSelectedIndex(i);
    }
    static void Teclear(TfFACTEMPA &f, const char *campo, const QString &valor)
    {
        // The move comes first, so the look-ups of the column left behind run before the new value
        // is written. Those of the typed column run only at the next move, which is why the cases
        // follow Teclear with IrAColumna before checking results.
        IrAColumna(f, campo);
        f.Table1->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    }
    static TField *Campo(TfFACTEMPA &f, const char *campo) { return f.Table1->FieldByName(QString::fromLatin1(campo)); }

    // Consumed from the front. Cases assign a whole new list, which also discards answers left
    // over from an earlier step.
    QStringList respuestas;
};

} // namespace

TEST_F(ListaEmpaque, AbreLaNotaPedidaYMuestraSuCabecera)
{
    // A second note makes the check meaningful: with only note 70, a window that ignored the
    // preset and showed the first note would pass too.
    Nota(71);
    QPointer<TfFACTEMPA> f = Abrir(71);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Introducción de Lista de Empaque"));
    EXPECT_EQ(f->NumeroAlbaran(), 71);
    // The window uses the preset up, so the next one opened without a note does not land on 71.
    EXPECT_EQ(NumeroAlbaranListaEmpaque, 0);
    EXPECT_EQ(f->Cabecera(QStringLiteral("Nombre")), QStringLiteral("O'Brien"));
    // Without a preset the first note of ALBARAN.
    QPointer<TfFACTEMPA> g = Abrir(0);
    EXPECT_EQ(g->NumeroAlbaran(), 70);
    // A note that does not exist is refused and the shown one stays.
    EXPECT_FALSE(g->MostrarAlbaran(99));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existe el albarán.")});
    EXPECT_EQ(g->NumeroAlbaran(), 70);
    QStringList titulos;
    for (int i = 0; i < g->DBGrid1->Columns().Count(); ++i) titulos << g->DBGrid1->Columns()[i]->Title().Caption();
    // Other cases select columns by position, 0 for the note line and 2 for the quantity, so a
    // change in this order breaks them as well.
    EXPECT_EQ(titulos.mid(0, 5), (QStringList{"L.Alb", "Contenido", "Cantidad", "N.Cont", "Contenedor"}));
    EXPECT_EQ(titulos.size(), 20);
    delete f.data();
    delete g.data();
}

TEST_F(ListaEmpaque, GeneracionEnvasesYContenedoresConCabecera)
{
    QPointer<TfFACTEMPA> f = Abrir(70);
    // Generating asks for a confirmation; this declines it, and the rows are still generated.
    respuestas = {QStringLiteral("NO")};
    f->pbAplicarClick(f->pbAplicar);
    // 25 units at 10 per package give packages of 10, 10 and 5. At 2 packages per container,
    // packages 1 and 2 go in container 1 and package 3 in container 2. The columns are row, note
    // line, container, package and quantity.
    EXPECT_EQ(Packing(70), QStringLiteral("1|1|1|1|10\n2|1|1|2|10\n3|1|2|3|5"));
    // The count follows the 3 packages, not the 2 containers.
    EXPECT_EQ(f->Cabecera(QStringLiteral("NumeroBultos")), QStringLiteral("3"));
    EXPECT_EQ(f->Cabecera(QStringLiteral("TipoEmbalaje")), QStringLiteral("2 Contenedores, 3 Envases"));
    // Generation leaves the window on the first row, and the calculated names checked next belong
    // to that row.
    EXPECT_EQ(Campo(*f, "Linea")->AsInteger(), 1);
    EXPECT_EQ(Campo(*f, "Contenido")->AsString(), QStringLiteral("A - Art A"));
    EXPECT_EQ(Campo(*f, "DescripcionEnvase")->AsString(), QStringLiteral("Caja"));
    EXPECT_EQ(Campo(*f, "DescripcionEnvaseContenedor")->AsString(), QStringLiteral("Palet"));

    // A second press on a note that already has rows does nothing, without a question.
    dialogos.clear();
    f->pbAplicarClick(f->pbAplicar);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Packing(70), QStringLiteral("1|1|1|1|10\n2|1|1|2|10\n3|1|2|3|5"));

    // A note without lines warns.
    Nota(71);
    ASSERT_TRUE(f->MostrarAlbaran(71));
    dialogos.clear();
    f->pbAplicarClick(f->pbAplicar);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No existen lineas de albarán !")});
    EXPECT_TRUE(Packing(71).isEmpty());

    // No quantity per package: one row of the whole quantity.
    Nota(72);
    Linea(72, 1, QStringLiteral("B"), 7.5);
    ASSERT_TRUE(f->MostrarAlbaran(72));
    respuestas = {QStringLiteral("NO")};
    f->pbAplicarClick(f->pbAplicar);
    // With 0 units per package there is nothing to divide by, so the 7.5 units stay in one
    // package. Container 0 stands for no container, and the packaging text below then leaves out
    // the container part.
    EXPECT_EQ(Packing(72), QStringLiteral("1|1|0|1|7,5"));
    EXPECT_EQ(f->Cabecera(QStringLiteral("TipoEmbalaje")), QStringLiteral("1 Envases"));
    delete f.data();
}

TEST_F(ListaEmpaque, TecleoDeFilasConSusBusquedas)
{
    Fila(70, 1, QStringLiteral("1"), 1, 1, 10);
    Fila(70, 2, QStringLiteral("1"), 1, 2, 15);
    QPointer<TfFACTEMPA> f = Abrir(70);
    f->AgregarClick(f->pbAgregar);
    ASSERT_EQ(f->Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Campo(*f, "NumeroAlbaran")->AsInteger(), 70);
    // The line is fully packed: 0, never a negative quantity.
    Teclear(*f, "LineaAlbaran", QStringLiteral("1"));
    IrAColumna(*f, "Cantidad");
    EXPECT_EQ(Campo(*f, "Cantidad")->AsFloat(), 0.0);
    // Both packagings come from article A by way of the note line; neither was typed.
    EXPECT_EQ(Campo(*f, "CodigoEnvase")->AsString(), QStringLiteral("CAJA'S"));
    EXPECT_EQ(Campo(*f, "CodigoEnvaseContenedor")->AsString(), QStringLiteral("PALET"));
    // The quantity gives the weights and the article labels; the quoted packaging code is found.
    Teclear(*f, "Cantidad", QStringLiteral("2,5"));
    IrAColumna(*f, "NumeroEnvaseContenedor");
    // Net weight is 2.5 units at 0.5 each, 1.25. Adding the 1.25 of the empty CAJA'S gives the
    // gross 2.5 expected next, and the 2 package labels are the number stored with that packaging.
    EXPECT_DOUBLE_EQ(Campo(*f, "PesoNeto")->AsFloat(), 1.25);
    EXPECT_DOUBLE_EQ(Campo(*f, "PesoBrutoConEnvase")->AsFloat(), 2.5);
    EXPECT_EQ(Campo(*f, "CantidadEtiqEnvase")->AsInteger(), 2);
    EXPECT_EQ(Campo(*f, "CantidadEtiqArticulo")->AsInteger(), 2);
    // A container number already used copies its packaging, measures and empty weight.
    Campo(*f, "CodigoEnvaseContenedor")->SetAsString(QString());
    Teclear(*f, "NumeroEnvaseContenedor", QStringLiteral("1"));
    IrAColumna(*f, "DescripcionEnvaseContenedor");
    EXPECT_EQ(Campo(*f, "CodigoEnvaseContenedor")->AsString(), QStringLiteral("PALET"));
    EXPECT_EQ(Campo(*f, "MedidasEnvaseContenedor")->AsString(), QStringLiteral("1200x800x150"));
    EXPECT_DOUBLE_EQ(Campo(*f, "PesoEnvaseContenedor")->AsFloat(), 20.5);
    // Leaving the container's name: its gross weight and labels.
    IrAColumna(*f, "NumeroEnvase");
    // 21.75 in all: the 2.5 net of each of the two stored rows in the same container is not part
    // of it.
    EXPECT_DOUBLE_EQ(Campo(*f, "PesoBrutoConContenedor")->AsFloat(), 1.25 + 20.5);
    EXPECT_EQ(Campo(*f, "CantidadEtiqContenedor")->AsInteger(), 1);
    Teclear(*f, "NumeroEnvase", QStringLiteral("3"));
    f->pbConformeClick(f->pbConforme);
    EXPECT_EQ(Packing(70), QStringLiteral("1|1|1|1|10\n2|1|1|2|15\n3|1|1|3|2,5"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The next row is appended at once.
    EXPECT_EQ(f->Table1->State(), TDataSetState::dsInsert);
    // Posting has already begun another row, so it must be dropped before the window is deleted.
    f->pbCancelarClick(f->pbCancelar);
    delete f.data();
}

// A packaging without weight or labels counts 0 for them.
TEST_F(ListaEmpaque, ValoresQueNoSonNumerosCuentanCero)
{
    // The columns left out, Peso and NumeroEtiquetas, hold no value, and the measures are text
    // that does not read as numbers.
    Ejecutar(QStringLiteral("INSERT INTO ENVASE (Codigo, Descripcion, Medidas) VALUES ('BOLSA', 'Bolsa', 'ax10x')"));
    QPointer<TfFACTEMPA> f = Abrir(70);
    f->AgregarClick(f->pbAgregar);
    Teclear(*f, "LineaAlbaran", QStringLiteral("1"));
    IrAColumna(*f, "Cantidad");
    // Nothing of the line is packed yet, so the proposal is its full 25 units.
    EXPECT_DOUBLE_EQ(Campo(*f, "Cantidad")->AsFloat(), 25.0);
    Campo(*f, "CodigoEnvase")->SetAsString(QStringLiteral("BOLSA"));
    // The code was written with the cursor still on the quantity, so two moves are made: one
    // leaves the quantity and the next leaves the packaging's name. The checks then see BOLSA's
    // values in place of those of CAJA'S.
    IrAColumna(*f, "DescripcionEnvase");
    IrAColumna(*f, "PesoEnvase");
    EXPECT_DOUBLE_EQ(Campo(*f, "PesoEnvase")->AsFloat(), 0.0);
    EXPECT_EQ(Campo(*f, "CantidadEtiqEnvase")->AsInteger(), 0);
    // The measures are copied as text, unchanged, even though they cannot be read as numbers.
    EXPECT_EQ(Campo(*f, "MedidasEnvase")->AsString(), QStringLiteral("ax10x"));
    f->pbCancelarClick(f->pbCancelar);
    delete f.data();
}

TEST_F(ListaEmpaque, LaClaveNoSeModificaYLosTotalesSoloConElBoton)
{
    Fila(70, 1, QStringLiteral("1"), 1, 1, 10);
    // Values that recalculating the single row could not give: it would yield 2.5 and 1. Whether
    // the header was touched is therefore visible either way.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET PesoNeto = 9.5, NumeroBultos = 4 WHERE NumeroAlbaran = 70"));
    QPointer<TfFACTEMPA> f = Abrir(70);
    f->DBGrid1->SetSelectedIndex(0);
    // The refusal shows its notice and then aborts with an exception, so the dataset never leaves
    // browse state and there is nothing to cancel.
    EXPECT_THROW(f->Table1->Edit(), EAbort);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No se puede modificar la clave del registro !")});
    EXPECT_EQ(f->Table1->State(), TDataSetState::dsBrowse);

    // Released: an edited row leaves the header as it was.
    f->DBGrid1->SetSelectedIndex(2);
    f->Table1->Edit();
    // Written straight into the field with no column move afterwards, so the row's weight is not
    // worked out again.
    Campo(*f, "Cantidad")->SetAsFloat(12.5);
    f->pbConformeClick(f->pbConforme);
    EXPECT_EQ(Valor(QStringLiteral("SELECT PesoNeto, NumeroBultos FROM ALBARAN WHERE NumeroAlbaran = 70")), QStringLiteral("9,5|4"));
    // Pressed: recalculated at once.
    f->pbTotales->click();
    EXPECT_TRUE(f->pbTotales->isChecked());
    // The net weight is the 2.5 stored by Fila, not 12.5 x 0.5 = 6.25, because the changed
    // quantity was never left through the grid. The total adds up stored weights and does not
    // derive them from quantities.
    EXPECT_EQ(Valor(QStringLiteral("SELECT PesoNeto, NumeroBultos FROM ALBARAN WHERE NumeroAlbaran = 70")), QStringLiteral("2,5|1"));
    EXPECT_EQ(f->Cabecera(QStringLiteral("NumeroBultos")), QStringLiteral("1"));
    delete f.data();
}

TEST_F(ListaEmpaque, EliminacionPorLineasDeAlbaran)
{
    Fila(70, 1, QStringLiteral("1"), 1, 1, 10);
    // A row tied to no note line cannot fall inside a numeric range by comparison alone, so it
    // needs its own check further down.
    Fila(70, 2, QStringLiteral("NULL"), 1, 2, 10);
    Nota(71);
    // The same line number under another note shows whether the deletion is limited to the note
    // displayed.
    Fila(71, 1, QStringLiteral("1"), 0, 1, 5);
    QPointer<TfFACTEMPA> f = Abrir(70);
    // A lower bound that is not a whole number deletes nothing.
    respuestas = {QStringLiteral("SI"), QStringLiteral("a")};
    f->pbEliminar->click();
    // Fatal on purpose: the entries 0 to 2 are read next, and a shorter list would be indexed out
    // of range.
    ASSERT_GE(dialogos.size(), 3);
    EXPECT_EQ(dialogos[0], QStringLiteral("C|¿ Está seguro de querer eliminar registros ?"));
    EXPECT_EQ(dialogos[1], QStringLiteral("P|Introduzca Desde Linea Albarán:"));
    // Only the kind of the notice is checked, and its text is given if the check fails.
    EXPECT_TRUE(dialogos[2].startsWith(QStringLiteral("A|"))) << dialogos[2].toStdString();
    EXPECT_EQ(Packing(70, "Linea"), QStringLiteral("1\n2"));
    // Answering NO deletes nothing either.
    respuestas = {QStringLiteral("NO")};
    f->pbEliminar->click();
    EXPECT_EQ(Packing(70, "Linea"), QStringLiteral("1\n2"));
    // The proposed 0 to 9999: every row of the note, the one without a note line too.
    dialogos.clear();
    // The two null answers keep the proposed bounds as they are.
    respuestas = {QStringLiteral("SI"), QString(), QString()};
    f->pbEliminar->click();
    EXPECT_EQ(dialogos, (QStringList{"C|¿ Está seguro de querer eliminar registros ?", "P|Introduzca Desde Linea Albarán:",
                                     "P|Introduzca Hasta Linea Albarán:"}));
    EXPECT_TRUE(Packing(70).isEmpty());
    EXPECT_EQ(Packing(71, "Linea"), QStringLiteral("1"));
    // Deleting always recalculates the header.
    EXPECT_EQ(f->Cabecera(QStringLiteral("NumeroBultos")), QStringLiteral("0"));
    delete f.data();
}

// Two workstations append a row to one packing list: both number their row from the same last
// row; the second post fails on the key and is reported, and no row number repeats.
TEST_F(ListaEmpaque, DosPuestosAgreganALaVez)
{
    Fila(70, 1, QStringLiteral("1"), 0, 1, 10);
    // Two windows on the same note play the two workstations, each with its own table and its own
    // pending row.
    QPointer<TfFACTEMPA> primero = Abrir(70);
    QPointer<TfFACTEMPA> segundo = Abrir(70);
    primero->AgregarClick(primero->pbAgregar);
    segundo->AgregarClick(segundo->pbAgregar);
    Campo(*primero, "LineaAlbaran")->SetAsInteger(1);
    Campo(*segundo, "LineaAlbaran")->SetAsInteger(1);
    // The first workstation posts between the numbering and the write of the second.
    const auto antes = segundo->Table1->BeforePost;
    segundo->Table1->BeforePost = [&, antes](TDataSet *d) {
        // The order makes the clash. The second window takes number 2 after row 1, then the first
        // window stores its own row 2, and the second's write meets a key that exists. Had the
        // first posted before this call, the second would have seen row 2 and taken 3.
        antes(d);
        primero->pbConformeClick(primero->pbConforme);
    };
    dialogos.clear();
    segundo->pbConformeClick(segundo->pbConforme);
    // Exactly one notice: the first window's post inside the handler succeeds silently.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ El registro no ha sido grabado !")});
    EXPECT_EQ(Packing(70, "Linea"), QStringLiteral("1\n2"));
    // Both windows still hold a row: the second its rejected one, the first the empty one begun
    // after its successful post.
    segundo->pbCancelarClick(segundo->pbCancelar);
    primero->pbCancelarClick(primero->pbCancelar);
    delete primero.data();
    delete segundo.data();
}

TEST_F(ListaEmpaque, AperturaPorClaseConElDerechoDelUsuario)
{
    {
        // Kept in its own block so that this table object is gone before USUARIO is changed by
        // direct SQL.
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    // User 9 is not removed at the end of the cases that create it, so a leftover must go before
    // the insert.
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
    // The current user is a global shared with the other cases, so it is put back at the end.
    const int anterior = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    // The window is opened through its class name, which must be registered first. The empty
    // factory set at the end takes the registration back.
    RegistrarClaseFormulario<TfFACTEMPA>(QStringLiteral("TfFACTEMPA"));
    Nota(71);
    QPointer<TfFACTEMPA> f = TfFACTEMPA::AbrirListaEmpaque(71);
    ASSERT_TRUE(f) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f->NumeroAlbaran(), 71);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    delete f.data();

    // Access is denied by listing the program's title, so this text must match the window title
    // exactly.
    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Introducción de Lista de Empaque' WHERE Codigo = 9"));
    dialogos.clear();
    // A refusal returns no window, and the user gets only the notice.
    EXPECT_FALSE(TfFACTEMPA::AbrirListaEmpaque(71));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Introducción de Lista de Empaque")});
    RegistrarClaseFormulario(QStringLiteral("TfFACTEMPA"), TFabricaFormulario());
    CodigoUsuarioActual = anterior;
}

TEST_F(ListaEmpaque, CeldasDeNumerosDeEtiqueta)
{
    EXPECT_EQ(TfFACTEMPA::TextoEtiqueta(QString()), QString());
    EXPECT_EQ(TfFACTEMPA::TextoEtiqueta(QStringLiteral("0001")), QStringLiteral("0001"));
    // Several label numbers are stored one per line; a cell shows the first and marks the rest
    // with dots.
    EXPECT_EQ(TfFACTEMPA::TextoEtiqueta(QStringLiteral("0001\r\n0002")), QStringLiteral("0001..."));
}

// The Insert key moves the rows from the current one on one number up; the new row takes the
// freed number and, once posted, the grid stands on it without appending another.
TEST_F(ListaEmpaque, InsertarRenumeraLasFilasSiguientes)
{
    Fila(70, 1, QStringLiteral("1"), 1, 1, 10);
    Fila(70, 2, QStringLiteral("1"), 1, 2, 10);
    Fila(70, 3, QStringLiteral("1"), 2, 3, 5);
    QPointer<TfFACTEMPA> f = Abrir(70);
    f->Table1->First();
    f->Table1->Next();
    f->DBGrid1->SetSelectedIndex(2);
    // The key is pressed with row 2 already in edit state, which must not stop the insertion. The
    // quantity column is selected beforehand because editing on the note-line column would abort.
    f->Table1->Edit();
    int tecla = Qt::Key_Insert;
    // The key goes in by reference, and the handler sets it to 0 to show that it has dealt with
    // it.
    f->DBGrid1->OnKeyDown(f->DBGrid1, tecla, Qt::NoModifier);
    EXPECT_EQ(tecla, 0);
    ASSERT_EQ(f->Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Campo(*f, "Linea")->AsInteger(), 2);
    // The gap is already in the database before the new row is posted: old rows 2 and 3 are stored
    // as 3 and 4, each keeping its package number.
    EXPECT_EQ(Packing(70, "Linea, NumeroEnvase"), QStringLiteral("1|1\n3|2\n4|3"));
    Campo(*f, "LineaAlbaran")->SetAsInteger(1);
    Campo(*f, "NumeroEnvase")->SetAsInteger(9);
    Campo(*f, "Cantidad")->SetAsFloat(2.5);
    f->pbConformeClick(f->pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Packing(70, "Linea, NumeroEnvase, Cantidad"), QStringLiteral("1|1|10\n2|9|2,5\n3|2|10\n4|3|5"));
    // Unlike a row begun with the add button, posting an inserted one does not start another.
    EXPECT_EQ(f->Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Campo(*f, "Linea")->AsInteger(), 2);
    // A row added afterwards is numbered after the last one again.
    f->AgregarClick(f->pbAgregar);
    Campo(*f, "LineaAlbaran")->SetAsInteger(1);
    f->pbConformeClick(f->pbConforme);
    EXPECT_EQ(Packing(70, "Linea"), QStringLiteral("1\n2\n3\n4\n5"));
    f->pbCancelarClick(f->pbCancelar);
    delete f.data();
}

// Ctrl+Delete asks and deletes the current row only; the answer NO keeps it.
TEST_F(ListaEmpaque, ControlSuprimirEliminaSoloLaFila)
{
    Fila(70, 1, QStringLiteral("1"), 1, 1, 10);
    Fila(70, 2, QStringLiteral("1"), 1, 2, 10);
    Fila(70, 3, QStringLiteral("1"), 2, 3, 5);
    QPointer<TfFACTEMPA> f = Abrir(70);
    f->Table1->First();
    f->Table1->Next();
    respuestas = {QStringLiteral("NO")};
    int tecla = Qt::Key_Delete;
    f->DBGrid1->OnKeyDown(f->DBGrid1, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?")});
    EXPECT_EQ(Packing(70, "Linea"), QStringLiteral("1\n2\n3"));
    respuestas = {QStringLiteral("SI")};
    // The first call set the variable to 0, so it must be loaded again or the second call would
    // receive no key.
    tecla = Qt::Key_Delete;
    f->DBGrid1->OnKeyDown(f->DBGrid1, tecla, Qt::ControlModifier);
    // The remaining rows keep their numbers: deleting row 2 leaves a gap and row 3 is not moved
    // down.
    EXPECT_EQ(Packing(70, "Linea"), QStringLiteral("1\n3"));
    delete f.data();
}

// A double click on the note number searches the notes; on the note-line column of a new row,
// the note's lines; on an existing row's key column it refuses, elsewhere it starts editing.
TEST_F(ListaEmpaque, BusquedasConDobleClic)
{
    Nota(71);
    Linea(70, 2, QStringLiteral("B"), 4);
    Fila(70, 1, QStringLiteral("1"), 1, 1, 10);
    QStringList busquedas;
    const auto buscarAntes = nucleo->BuscarRegistro;
    const auto filtroAntes = nucleo->BuscarRegistroConFiltro;
    // Plays a user who picks note 71. The result is an array of key values, here just the note
    // number; the filtered search below returns two, the note and its line.
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        busquedas << tabla;
        return Variant::fromArray({Variant(71)});
    };
    nucleo->BuscarRegistroConFiltro = [&](const QString &tabla, int, const QString &filtro, const QString &) {
        busquedas << tabla + u' ' + filtro;
        return Variant::fromArray({Variant(70), Variant(2)});
    };
    QPointer<TfFACTEMPA> f = Abrir(70);
    f->EditRango->OnDblClick(f->EditRango);
    EXPECT_EQ(f->NumeroAlbaran(), 71);
    EXPECT_EQ(f->EditRango->text(), QStringLiteral("71"));
    ASSERT_TRUE(f->MostrarAlbaran(70));

    f->DBGrid1->SetSelectedIndex(0);
    f->DBGrid1->OnDblClick(f->DBGrid1);
    EXPECT_EQ(f->Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ No se puede modificar la clave del registro !")});
    f->DBGrid1->SetSelectedIndex(2);
    f->DBGrid1->OnDblClick(f->DBGrid1);
    EXPECT_EQ(f->Table1->State(), TDataSetState::dsEdit);
    f->pbCancelarClick(f->pbCancelar);

    f->AgregarClick(f->pbAgregar);
    f->DBGrid1->SetSelectedIndex(0);
    f->DBGrid1->OnDblClick(f->DBGrid1);
    EXPECT_EQ(Campo(*f, "LineaAlbaran")->AsInteger(), 2);
    EXPECT_DOUBLE_EQ(Campo(*f, "Cantidad")->AsFloat(), 4.0);
    // Exactly two searches: the double click refused on the existing row's key column started
    // none.
    EXPECT_EQ(busquedas, (QStringList{QStringLiteral("ALBARAN"), QStringLiteral("LALBARAN NumeroAlbaran=70")}));
    f->pbCancelarClick(f->pbCancelar);
    nucleo->BuscarRegistro = buscarAntes;
    nucleo->BuscarRegistroConFiltro = filtroAntes;
    delete f.data();
}

// The listing button opens the packing-list listing preset to the note, its customer and its
// date; each label button opens the packing-list labels at its level.
TEST_F(ListaEmpaque, ListadoYEtiquetasDeLaNota)
{
    RegistrarClaseFormulario<TfFACTLPAQ>(QStringLiteral("TfFACTLPAQ"));
    RegistrarClaseFormulario<TfFACTLETQ>(QStringLiteral("TfFACTLETQ"));
    QPointer<TfFACTEMPA> f = Abrir(70);
    // Set beforehand so that the check after the click proves the button turns it off and does not
    // merely find it off.
    ImprimirDirectamente = true;
    f->pbImprimir->Click();
    EXPECT_FALSE(ImprimirDirectamente);
    QPointer<TfFACTLPAQ> listado;
    // The listing may open as a window of its own or inside another one, so both places are
    // searched. Once found, later windows without one do not overwrite it.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *l = qobject_cast<TfFACTLPAQ *>(w)) listado = l;
        else if (!listado) listado = w->findChild<TfFACTLPAQ *>();
    }
    ASSERT_TRUE(listado) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(listado->DesdeAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(listado->HastaAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(listado->DesdeCliente->Text(), QStringLiteral("5"));
    EXPECT_EQ(listado->HastaCliente->Text(), QStringLiteral("5"));
    EXPECT_EQ(listado->DesdeFecha->Text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(listado->HastaFecha->Text(), QStringLiteral("02/03/2026"));
    // The invoice range stays fully open, so the listing is narrowed only by note, customer and
    // date.
    EXPECT_EQ(listado->DesdeFactura->Text(), QStringLiteral("0"));
    EXPECT_EQ(listado->HastaFactura->Text(), QStringLiteral("999999999"));
    delete listado.data();

    // One entry per button with the single level expected to be marked; the other two must be off.
    const struct
    {
        TSpeedButton *boton;
        bool contenedor, envase, articulo;
    } casos[] = {{f->pbImprimir3_EtiquetasContenedor, true, false, false},
                 {f->pbImprimir4_EtiquetasEnvase, false, true, false},
                 {f->pbImprimir5_EtiquetasArticulo, false, false, true}};
    for (const auto &c : casos) {
        c.boton->Click();
        QPointer<TfFACTLETQ> etiquetas;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *e = qobject_cast<TfFACTLETQ *>(w)) etiquetas = e;
            else if (!etiquetas) etiquetas = w->findChild<TfFACTLETQ *>();
        }
        ASSERT_TRUE(etiquetas) << c.boton->objectName().toStdString() << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(etiquetas->DesdeAlbaran->Text(), QStringLiteral("70"));
        EXPECT_EQ(etiquetas->HastaAlbaran->Text(), QStringLiteral("70"));
        EXPECT_EQ(etiquetas->PorContenedor->isChecked(), c.contenedor);
        EXPECT_EQ(etiquetas->PorEnvase->isChecked(), c.envase);
        EXPECT_EQ(etiquetas->PorArticulo->isChecked(), c.articulo);
        // The preset is cleared once the window has taken it, so labels opened later from
        // elsewhere do not start on note 70.
        EXPECT_EQ(DesdeAlbaranEtiquetasEmpaque, 0);
        // Deleted on each turn, or the next search could find this window and check the wrong
        // level.
        delete etiquetas.data();
    }
    RegistrarClaseFormulario(QStringLiteral("TfFACTLPAQ"), TFabricaFormulario());
    RegistrarClaseFormulario(QStringLiteral("TfFACTLETQ"), TFabricaFormulario());
    delete f.data();
}

// The EDI dispatch document and the carrier notice of the note: each listing opens preset on
// the note, to list with its dialogs; the carrier notice only for a user allowed its listing.
TEST_F(ListaEmpaque, AlbaranEDIYAvisoATransportistaDeLaNota)
{
    {
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
    const int anterior = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    RegistrarClaseFormulario<TfODETLALB>(QStringLiteral("TfODETLALB"));
    RegistrarClaseFormulario<TfODETLAVI>(QStringLiteral("TfODETLAVI"));
    QPointer<TfFACTEMPA> f = Abrir(70);
    // Finds a window by its class name, wherever it sits. Both listings are handled through their
    // common base, so the cast is valid only for the two class names passed below.
    const auto abierto = [](const char *clase) -> TListadoAlbaranEDI * {
        for (QWidget *w : QApplication::allWidgets())
            if (w->inherits(clase)) return static_cast<TListadoAlbaranEDI *>(w);
        return nullptr;
    };
    for (TSpeedButton *b : {f->pbImprimir2_AlbaranEDI, f->pbImprimir6_AvisoTransportista}) {
        ImprimirDirectamente = true;
        b->Click();
        EXPECT_FALSE(ImprimirDirectamente);
        QPointer<TListadoAlbaranEDI> listado = abierto(b == f->pbImprimir2_AlbaranEDI ? "TfODETLALB" : "TfODETLAVI");
        ASSERT_TRUE(listado) << b->objectName().toStdString() << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(listado->DesdeAlbaran->text(), QStringLiteral("70"));
        EXPECT_EQ(listado->HastaAlbaran->text(), QStringLiteral("70"));
        // With preview marked and direct printing off, the listing waits for the user instead of
        // printing at once.
        EXPECT_TRUE(listado->VisualizacionPrevia->isChecked());
        delete listado.data();
    }
    EXPECT_EQ(PresetListadoAlbaranEDI.DesdeAlbaran, 0);
    EXPECT_EQ(PresetListadoAvisoTransportista.DesdeAlbaran, 0);

    nucleo->DatabaseGeneral->Execute(
        QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = 'Listado de Aviso a Transportista' WHERE Codigo = 9"));
    dialogos.clear();
    f->pbImprimir6_AvisoTransportista->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Listado de Aviso a Transportista")});
    EXPECT_EQ(abierto("TfODETLAVI"), nullptr);
    // A refused opening must leave no preset behind, or the next listing opened would start on
    // this note.
    EXPECT_EQ(PresetListadoAvisoTransportista.DesdeAlbaran, 0);
    RegistrarClaseFormulario(QStringLiteral("TfODETLALB"), TFabricaFormulario());
    RegistrarClaseFormulario(QStringLiteral("TfODETLAVI"), TFabricaFormulario());
    CodigoUsuarioActual = anterior;
    delete f.data();
}

// The FTP mailbox opens on the customer of the note shown.
TEST_F(ListaEmpaque, ElBuzonFTPSeAbreConElClienteDelAlbaran)
{
    Nota(71);
    RegistrarClaseFormulario<TfODETCFTP>(QStringLiteral("TfODETCFTP"));
    QPointer<TfFACTEMPA> f = Abrir(71);
    f->pb_FTP->OnClick(f->pb_FTP);
    QPointer<TfODETCFTP> buzon;
    // All widgets are searched, not just top-level ones, so a mailbox embedded in another window
    // is found too.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *b = qobject_cast<TfODETCFTP *>(w)) buzon = b;
    ASSERT_TRUE(buzon) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(buzon->EditCodigoCliente->text(), QStringLiteral("5"));
    EXPECT_EQ(PresetBuzonFTP, 0);
    delete buzon.data();
    delete f.data();
    RegistrarClaseFormulario(QStringLiteral("TfODETCFTP"), TFabricaFormulario());
}

// "Exportar EDI" opens the dispatch export as a new window on the note, its customer and its
// date, for a user with "Exportación de Mensajes EDI de Expediciones"; without it only the notice.
TEST_F(ListaEmpaque, ExportarEDIAbreLaExportacionDeLaNota)
{
    CrearTablas({QStringLiteral("PARAODET"), QStringLiteral("CFGEDI"), QStringLiteral("LOGEDI")});
    // Emptied first so that the single row inserted next is the only set of parameters.
    Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
    Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, UbicacionAVIEXP) VALUES (1, 'edi')"));
    Ejecutar(QStringLiteral("INSERT INTO CFGEDI (Codigo, Descripcion, TipoMensaje) VALUES ('AV''1', 'Odette', 'AVIEXP')"));
    // The customer names its message configuration inside a connection text, as a key and a code.
    // The export window is later expected to have selected that code, AV'1.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CIF = 'B50000005', CadenaConexionEDI = 'CodigoConfigEDIExpediciones=AV''1' "
                            "WHERE Codigo = 5"));
    // Rebuilt only after the rows above are written, so whatever the module reads while being
    // created is this case's data. Its creation handler is called by hand.
    delete MDOdette;
    MDOdette = new TMDOdette(QCoreApplication::instance());
    MDOdette->ModuloDatosCreate(MDOdette);
    {
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
    }
    nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
    nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
    const int anterior = CodigoUsuarioActual;
    CodigoUsuarioActual = 9;
    RegistrarClaseFormulario<TfODETEDES>(QStringLiteral("TfODETEDES"));
    // Collects every export window, free-standing or inside another, and builds a new list on each
    // call so that openings and deletions show up.
    const auto exportaciones = [] {
        QList<TfODETEDES *> l;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *e = qobject_cast<TfODETEDES *>(w)) l << e;
            else l << w->findChildren<TfODETEDES *>();
        }
        return l;
    };
    QPointer<TfFACTEMPA> f = Abrir(70);
    f->pbExportar_EDI->Click();
    ASSERT_EQ(exportaciones().size(), 1) << dialogos.join(u'\n').toStdString();
    QPointer<TfODETEDES> e = exportaciones().value(0);
    EXPECT_EQ(e->objectName(), QStringLiteral("fODETEDES"));
    EXPECT_EQ(e->EditCodigoCliente->Text(), QStringLiteral("5"));
    EXPECT_EQ(e->EditCIFCliente->Text(), QStringLiteral("B50000005"));
    EXPECT_EQ(e->DesdeAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(e->HastaAlbaran->Text(), QStringLiteral("70"));
    EXPECT_EQ(e->DesdeFechaAlbaran->Text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(e->HastaFechaAlbaran->Text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(e->EditFechaLlegada->Text(), QStringLiteral("02/03/2026"));
    EXPECT_EQ(e->EditCodigoConfiguracionMensaje->KeyValue().toString(), QStringLiteral("AV'1"));
    // The folder edi comes from the parameters row, followed by the message type and the note
    // number. Only this beginning is fixed; what follows is left open.
    EXPECT_TRUE(e->EditNombreFicheroMensajeEDI->Text().startsWith(QStringLiteral("edi/AVIEXP_70_")));
    EXPECT_EQ(PresetEDIExpediciones.CodigoCliente, 0);
    // "Create": a second click opens a second window.
    f->pbExportar_EDI->Click();
    EXPECT_EQ(exportaciones().size(), 2);
    // The loop runs over a list taken once, so deleting the windows does not disturb it. It
    // includes the window held in e, whose guarded pointer then becomes null.
    for (TfODETEDES *x : exportaciones()) delete x;

    nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET ProgramasNoAccesibles = %1 WHERE Codigo = 9")
                                         .arg(Entrecomillar(TfODETEDES::TituloPrograma())));
    dialogos.clear();
    f->pbExportar_EDI->Click();
    EXPECT_TRUE(exportaciones().isEmpty());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|Vd. no tiene acceso al programa Exportación de Mensajes EDI de Expediciones")});
    RegistrarClaseFormulario(QStringLiteral("TfODETEDES"), TFabricaFormulario());
    CodigoUsuarioActual = anterior;
    delete f.data();
    delete MDOdette;
    // The global is reset along with the deletion so that no later case finds a pointer to a
    // module that is gone.
    MDOdette = nullptr;
}
