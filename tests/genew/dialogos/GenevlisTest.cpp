// The field viewer: the value entry of one record (MantenimientoRegistro) with its checks on
// "&Grabar" and its searches, the names it shows, locked rows and the heights it takes.
#include "tests/genew/VisoresPrueba.h"

#include "genew/dialogos/Genetext.h"

#include <QTableWidgetItem>
#include "platform/rtl/Crlf.h"

namespace {

class VisorCampos : public VisoresPrueba
{
};


TEST_F(VisorCampos, GrabarDevuelveLineasNombreValorYCancelarNada)
{
    const QString parametros = QStringLiteral(
        "Titulo=Alta de Familia\r\nComportamiento=Ignorado\r\n"
        "DefinicionCampos=Codigo,ftString,10;Descripcion,ftString,40;Notas,ftMemo,0;");
    const QString datos = QStringLiteral("C1\r\nPrimera línea\r\nuno\r\ndos");
    alMostrarVisor = [&](TfGENEVLIS &v) {
        EXPECT_EQ(ModoVisorCampos, QStringLiteral("VisorAgregarDatos"));
        EXPECT_EQ(v.Caption(), QStringLiteral("Alta de Familia"));
        EXPECT_TRUE(v.PanelControl->isVisible());
        EXPECT_EQ(v.StringGrid->Cells(0, 0).trimmed(), QStringLiteral("Campo"));
        EXPECT_EQ(v.StringGrid->Cells(1, 0), QStringLiteral("Valor"));
        // A definition without its data line gets the empty value; only the first lines count.
        EXPECT_EQ(Filas(v), (QStringList{QStringLiteral("Codigo=C1"), QStringLiteral("Descripcion=Primera línea"),
                                         QStringLiteral("Notas=uno")}));
        EXPECT_EQ(v.ListaCamposMemo, QStringLiteral("Notasÿuno\r\n"));
        v.StringGrid->SetCells(1, 2, QStringLiteral("Segunda"));
        v.pbGrabarClick(v.pbGrabar);
        EXPECT_EQ(v.ModalResult(), TModalResult::mrOk);
    };
    EXPECT_EQ(nucleo->MantenimientoRegistro(parametros, datos),
              QStringLiteral("Codigo=C1\r\nDescripcion=Segunda\r\nNotas=uno\r\n"));

    alMostrarVisor = [](TfGENEVLIS &v) { v.pbCancelarClick(v.pbCancelar); };
    EXPECT_EQ(nucleo->MantenimientoRegistro(parametros, datos), QString());

    // Escape closes without saving.
    alMostrarVisor = [](TfGENEVLIS &v) {
        int tecla = Qt::Key_Escape;
        v.FormKeyDown(&v, tecla, Qt::NoModifier);
    };
    EXPECT_EQ(nucleo->MantenimientoRegistro(parametros, datos), QString());
    EXPECT_EQ(modales, 3);
}

TEST_F(VisorCampos, ValoresDeHoraYTextosLargos)
{
    const QString parametros = QStringLiteral(
        "DefinicionCampos=HoraInicio,ftDateTime,0;Fecha,ftDateTime,0;Notas,ftMemo,0;Texto,ftString,40");
    const QString datos = QStringLiteral("0,604166666666667\r\n45000\r\nuno\r\n");
    QStringList filas;
    QString memos;
    alMostrarVisor = [&](TfGENEVLIS &v) {
        filas = Filas(v);
        memos = v.ListaCamposMemo;
    };
    nucleo->MantenimientoRegistro(parametros, datos);
    EXPECT_EQ(filas, (QStringList{QStringLiteral("HoraInicio=14:30:00"), QStringLiteral("Fecha=45000"),
                                  QStringLiteral("Notas=uno"), QStringLiteral("Texto=")}));
    EXPECT_EQ(memos, QStringLiteral("Notasÿuno\r\n"));
}

// Every row of the record is checked on "&Grabar": one warning per offending value, and the
// viewer stays open while any value is refused.
TEST_F(VisorCampos, GrabarCompruebaLosValoresDeCadaFila)
{
    const QString parametros = QStringLiteral(
        "DefinicionCampos=Familia,ftString,10,,FAMILIA;"
        "TipoPago,ftString,10,,,Contado/Recibo;"
        "Familias,ftString,40,,FAMILIA,,Multiseleccion;"
        "Libre,ftString,10,,FAMILIA,,NoValidar");
    const QString validos = QStringLiteral("F1\r\nContado\r\nF1\r\nZZ");
    struct Caso
    {
        const char *campo;
        const char *valor;
        bool aceptado;
        const char *aviso;   // the warning shown, empty for none
        const char *grabado; // the value returned when accepted
    };
    const Caso casos[] = {
        {"Familia", "F2", true, "", "F2"},
        {"Familia", "", true, "", ""},
        {"Familia", "F9", false, "A|¡No existe el valor para el campo Familia !", ""},
        {"TipoPago", "recibo", true, "", "recibo"},
        {"TipoPago", "Tarjeta", false, "A|¡El valor para el campo Tipo Pago es incorrecto!", ""},
        {"TipoPago", "", false, "A|¡El valor para el campo Tipo Pago es incorrecto!", ""},
        {"Familias", "F1,F2,", true, "", "F1,F2"},
        {"Familias", "F1,F9,F8", false, "A|¡No existe el valor para el campo Familias !", ""},
        {"Libre", "no existe", true, "", "no existe"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor);
        dialogos.clear();
        alMostrarVisor = [&](TfGENEVLIS &v) {
            v.StringGrid->SetCells(1, Fila(v, QString::fromLatin1(c.campo)), QString::fromUtf8(c.valor));
            v.pbGrabarClick(v.pbGrabar);
        };
        const QString resultado = nucleo->MantenimientoRegistro(parametros, validos);
        if (c.aceptado) {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
            EXPECT_TRUE(resultado.contains(QString::fromLatin1(c.campo) + u'=' + QString::fromUtf8(c.grabado) + kCRLF))
                << resultado.toStdString();
        } else {
            EXPECT_EQ(resultado, QString());
            ASSERT_FALSE(dialogos.isEmpty());
            EXPECT_EQ(dialogos.first(), QString::fromUtf8(c.aviso));
            // Two missing values of one field give two warnings.
            EXPECT_EQ(dialogos.size(), QByteArrayView(c.valor) == "F1,F9,F8" ? 2 : 1);
        }
    }
}

TEST_F(VisorCampos, DobleClicBuscaEnLaTablaYMultiseleccionAcumula)
{
    QStringList respuestas{QStringLiteral("F1"), QStringLiteral("F2"), QString(), QStringLiteral("F2")};
    QStringList busquedas;
    nucleo->BuscarRegistro = [&](const QString &tabla, int indice, const QString &opciones) {
        busquedas << tabla + u'/' + QString::number(indice) + u'/' + opciones;
        const QString r = respuestas.takeFirst();
        return r.isEmpty() ? Variant::null() : Variant::fromArray({Variant(r), Variant(QStringLiteral("Otro"))});
    };
    const QString parametros = QStringLiteral(
        "DefinicionCampos=Familias,ftString,40,,FAMILIA,,Multiseleccion;Familia,ftString,10,,FAMILIA");
    alMostrarVisor = [&](TfGENEVLIS &v) {
        v.StringGrid->setCurrentCell(Fila(v, QStringLiteral("Familias")), 1);
        v.StringGridDblClick(v.StringGrid);
        v.StringGridDblClick(v.StringGrid);
        v.StringGridDblClick(v.StringGrid); // cancelled: the value stays
        v.StringGrid->setCurrentCell(Fila(v, QStringLiteral("Familia")), 1);
        int f2 = Qt::Key_F2;
        v.FormKeyDown(&v, f2, Qt::NoModifier); // F2 runs the double-click
        v.pbGrabarClick(v.pbGrabar);
    };
    EXPECT_EQ(nucleo->MantenimientoRegistro(parametros, QStringLiteral("\r\nF1")),
              QStringLiteral("Familias=F1,F2\r\nFamilia=F2\r\n"));
    EXPECT_EQ(busquedas, QStringList(4, QStringLiteral("FAMILIA/0/")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Each long-text field opens its own listed content in the editor, line breaks as "·"; a second
// double-click opens the listed text again, not the one edited before.
TEST_F(VisorCampos, TextosLargosSeEditanDesdeLoListado)
{
    QStringList abiertos;
    alMostrar = [&](TForm &f) {
        auto *editor = qobject_cast<TfGENETEXT *>(&f);
        if (!editor) return;
        abiertos << editor->Caption() + u'#' + editor->Texto();
        editor->SetTexto(QStringLiteral("nuevo\r\ntexto"));
        editor->pbAceptarClick(editor->pbAceptar);
    };
    const QString parametros = QStringLiteral("DefinicionCampos=Notas,ftMemo,0;Observaciones,ftMemo,0");
    alMostrarVisor = [&](TfGENEVLIS &v) {
        v.StringGrid->setCurrentCell(Fila(v, QStringLiteral("Notas")), 1);
        v.StringGridDblClick(v.StringGrid);
        v.StringGridDblClick(v.StringGrid);
        v.StringGrid->setCurrentCell(Fila(v, QStringLiteral("Observaciones")), 1);
        v.StringGridDblClick(v.StringGrid);
        v.pbGrabarClick(v.pbGrabar);
    };
    EXPECT_EQ(nucleo->MantenimientoRegistro(parametros, QStringLiteral("uno\r\notra")),
              QStringLiteral("Notas=nuevo·texto\r\nObservaciones=nuevo·texto\r\n"));
    EXPECT_EQ(abiertos, (QStringList{QStringLiteral("Contenido del Campo: Notas#uno"),
                                     QStringLiteral("Contenido del Campo: Notas#uno"),
                                     QStringLiteral("Contenido del Campo: Observaciones#otra")}));
}

TEST_F(VisorCampos, NombresMostradosSegunModoYOpciones)
{
    struct Caso
    {
        const char *modo;
        const char *opciones;
        const char *mostrado;
    };
    const Caso casos[] = {
        {"VisorAgregarDatos", "", "Codigo Articulo Cliente"},
        {"VisorCampos", "Otra,RespetarNombresCampos", "CodigoArticuloCliente"},
        {"VisorInstrucciones", "", "C.A.Cliente"},
    };
    for (const Caso &c : casos) {
        ModoVisorCampos = QString::fromLatin1(c.modo);
        TfGENEVLIS v;
        v.Opciones = QString::fromLatin1(c.opciones);
        EXPECT_EQ(v.NombreVisible(QStringLiteral("CodigoArticuloCliente")), QString::fromUtf8(c.mostrado)) << c.modo;
    }
}

TEST_F(VisorCampos, UnaFilaBloqueadaNoSeSeleccionaNiSeEdita)
{
    const QString parametros = QStringLiteral("DefinicionCampos=Total (*),ftFloat,0;Codigo,ftString,10");
    alMostrarVisor = [&](TfGENEVLIS &v) {
        const int bloqueada = Fila(v, QStringLiteral("Total (*)"));
        EXPECT_TRUE(v.FilaBloqueada(bloqueada));
        EXPECT_FALSE(v.FilaBloqueada(Fila(v, QStringLiteral("Codigo"))));
        const Qt::ItemFlags flags = v.StringGrid->item(bloqueada, 1)->flags();
        EXPECT_FALSE(flags & Qt::ItemIsSelectable);
        EXPECT_FALSE(flags & Qt::ItemIsEditable);
        EXPECT_TRUE(v.StringGrid->item(Fila(v, QStringLiteral("Codigo")), 1)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(v.StringGrid->item(Fila(v, QStringLiteral("Codigo")), 0)->flags() & Qt::ItemIsEditable);
        // The entry starts on the first row that can be selected.
        EXPECT_EQ(v.StringGrid->currentRow(), Fila(v, QStringLiteral("Codigo")));
        v.StringGrid->setCurrentCell(bloqueada, 1);
        EXPECT_NE(v.StringGrid->currentRow(), bloqueada);
        v.pbGrabarClick(v.pbGrabar);
    };
    EXPECT_EQ(nucleo->MantenimientoRegistro(parametros, QStringLiteral("12\r\nC1")),
              QStringLiteral("Total (*)=12\r\nCodigo=C1\r\n"));
}

// A viewer fits its rows; one with more rows than the main window can show is twenty rows
// high. The place it was closed at is where the next one opens.
TEST_F(VisorCampos, AlturaSegunElNumeroDeFilasYLugarRecordado)
{
    const auto altura = [&](int filas, bool entrada) {
        ModoVisorCampos = entrada ? QStringLiteral("VisorAgregarDatos") : QStringLiteral("VisorCampos");
        TfGENEVLIS v;
        v.StringGrid->SetRowCount(filas + 1);
        int maxima = 0, alto = 0;
        bool panel = true;
        alMostrarVisor = [&](TfGENEVLIS &m) {
            maxima = m.AlturaMaxima();
            alto = m.Height();
            panel = m.PanelControl->isVisible();
        };
        v.ShowModal();
        EXPECT_EQ(alto, maxima);
        EXPECT_EQ(panel, entrada);
        return maxima;
    };
    const int tres = altura(3, false);
    EXPECT_EQ(altura(5, false) - tres, 2 * 17);
    EXPECT_EQ(altura(3, true) - tres, 41);
    EXPECT_EQ(altura(2000, false) - tres, (20 - 4) * 17);

    ModoVisorCampos = QStringLiteral("VisorCampos");
    {
        TfGENEVLIS v;
        alMostrarVisor = [](TfGENEVLIS &m) {
            m.SetBounds(40, 50, m.Width() + 100, m.Height());
            int z = Qt::Key_Z;
            m.FormKeyDown(&m, z, Qt::ControlModifier); // Ctrl+Z closes the read-only viewer
        };
        const int ancho = v.Width();
        v.ShowModal();
        EXPECT_EQ(VisorCamposLeft, 40);
        EXPECT_EQ(VisorCamposTop, 50);
        EXPECT_EQ(VisorCamposWidth, ancho); // the width at creation, not the widened one
    }
    TfGENEVLIS otro;
    EXPECT_EQ(otro.Left(), 40);
    EXPECT_EQ(otro.Top(), 50);
}

} // namespace
