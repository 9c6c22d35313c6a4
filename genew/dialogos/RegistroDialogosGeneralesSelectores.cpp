// The kernel's option pickers and editors on screen: the option picker (TfGENESELE), the text
// editor (TfGENETEXT), the list exchanger (TfGENEXLIS) and the search-and-pick dialog
// (TfGENEBOPC). Each call takes the dialog's window format from the parameter block, creates
// the dialog owned by the kernel form, fills it from the parameter block and the data, shows
// it modally, reads the answer and frees it.
#include "genew/dialogos/RegistroDialogosGeneralesInterno.h"

#include "genew/dialogos/Genebopc.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/dialogos/Genesele.h"
#include "genew/dialogos/Genetext.h"
#include "genew/dialogos/Genexlis.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListaOrdenada.h"
#include "platform/ui/MainMenu.h"

#include <QMenuBar>

#include <initializer_list>
#include <memory>
#include "platform/rtl/Crlf.h"

namespace {


// The lines of a list text (a final line break makes no extra empty line).
QStringList Lineas(const QString &Texto)
{
    TStringList lista;
    lista.setText(Texto);
    return lista.toQStringList();
}

// A list box's lines, each followed by a line break.
QString TextoLista(const QListWidget *Lista)
{
    QString texto;
    for (int i = 0; i < Lista->count(); ++i)
        texto += Lista->item(i)->text() + kCRLF;
    return texto;
}

// The items of a "Formato" value, separated by ",", in the order of the values they stand
// for: each item that is an integer replaces its value, any other item leaves it.
void LeerFormato(const QString &Formato, std::initializer_list<int *> Valores)
{
    const QStringList items = Formato.split(u',');
    int i = 0;
    for (int *valor : Valores) {
        bool entero = false;
        const int v = items.value(i++).trimmed().toInt(&entero);
        if (entero)
            *valor = v;
    }
}

QString Parametro(const char *Nombre, const QString &Parametros)
{
    return ObtenerValorParametro(QLatin1String(Nombre), Parametros);
}

QString SeleccionOpciones(TfGENEINIC &Nucleo, const QString &Parametros, const QString &Datos)
{
    LeerFormato(Parametro("Formato", Parametros),
                {&GENESELELeft, &GENESELETop, &GENESELEWidth, &GENESELEHeight});
    const QString modo = Parametro("Modo", Parametros);
    const QString opciones = Parametro("Opciones", Parametros);
    const QString descripcion = Parametro("Descripcion", Parametros);

    auto dialogo = std::make_unique<TfGENESELE>(&Nucleo);
    dialogo->SetCaption(Parametro("Titulo", Parametros));
    dialogo->Descripcion->setText(descripcion);
    dialogo->Descripcion->setVisible(!descripcion.isEmpty());
    const bool multiple = modo.contains(QLatin1String("Multiple"));
    dialogo->ListBox1->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    if (opciones.contains(QLatin1String("MenuOFF"))) {
        dialogo->SetMenu(nullptr);
        if (QMenuBar *barra = dialogo->MainMenu1->MenuBar())
            barra->hide();
    }
    if (Parametro("Font", Parametros).contains(QLatin1String("Normal"))) {
        QFont fuente = dialogo->ListBox1->font();
        fuente.setBold(false);
        dialogo->ListBox1->setFont(fuente);
    }

    const QStringList lineas = Lineas(opciones.contains(QLatin1String("Ordenada"))
                                          ? OrdenarLineas(Datos)
                                          : Datos);
    QList<int> marcadas;
    for (QString linea : lineas) {
        const qsizetype asterisco = linea.indexOf(u'*');
        if (asterisco >= 0) {
            linea.remove(asterisco, 1);
            marcadas << dialogo->ListBox1->count();
        }
        dialogo->ListBox1->addItem(linea);
    }
    if (multiple) {
        for (int fila : marcadas)
            dialogo->ListBox1->item(fila)->setSelected(true);
    } else if (!marcadas.isEmpty()) {
        // One line only: the last marked one.
        dialogo->ListBox1->setCurrentRow(marcadas.last());
    }

    QString resultado;
    if (dialogo->ShowModal() == TModalResult::mrOk) {
        QStringList elegidas;
        for (int i = 0; i < dialogo->ListBox1->count(); ++i)
            if (dialogo->ListBox1->item(i)->isSelected())
                elegidas << dialogo->ListBox1->item(i)->text();
        resultado = elegidas.join(kCRLF);
    } else if (opciones.contains(QLatin1String("AccionCancelarON"))) {
        resultado = QStringLiteral("Cancelar");
    }
    return resultado;
}

QString EditarTexto(TfGENEINIC &Nucleo, const QString &Parametros, const QString &Texto)
{
    LeerFormato(Parametro("Formato", Parametros),
                {&FormatoVentanaTexto.Left, &FormatoVentanaTexto.Top, &FormatoVentanaTexto.Width,
                 &FormatoVentanaTexto.Height});
    auto editor = std::make_unique<TfGENETEXT>(&Nucleo);
    editor->SetCaption(Parametro("Titulo", Parametros));
    editor->SetTexto(Texto);
    if (editor->ShowModal() == TModalResult::mrOk)
        return editor->Texto();
    return Texto;
}

QString IntercambiarListas(TfGENEINIC &Nucleo, const QString &Parametros, QString &ListaA, QString &ListaB)
{
    LeerFormato(Parametro("Formato", Parametros), {&GENEXLISWidth, &GENEXLISHeight});
    auto dialogo = std::make_unique<TfGENEXLIS>(&Nucleo);
    dialogo->SetCaption(Parametro("Titulo", Parametros));
    const QString tituloA = Parametro("TituloListaA", Parametros);
    const QString tituloB = Parametro("TituloListaB", Parametros);
    if (!tituloA.isEmpty())
        dialogo->TituloListaA->setText(tituloA);
    if (!tituloB.isEmpty())
        dialogo->TituloListaB->setText(tituloB);
    for (const QString &linea : Lineas(ListaA))
        AgregarElementoOrdenado(dialogo->ListaA, linea);
    for (const QString &linea : Lineas(ListaB))
        AgregarElementoOrdenado(dialogo->ListaB, linea);
    if (dialogo->ShowModal() == TModalResult::mrOk) {
        ListaA = TextoLista(dialogo->ListaA);
        ListaB = TextoLista(dialogo->ListaB);
    }
    return QString();
}

QString BuscarYSeleccionarOpcion(TfGENEINIC &Nucleo, const QString &Parametros, const QString &Lista)
{
    LeerFormato(Parametro("Formato", Parametros), {&GENEBOPCWidth, &GENEBOPCHeight});
    auto dialogo = std::make_unique<TfGENEBOPC>(&Nucleo);
    dialogo->SetCaption(Parametro("Titulo", Parametros));
    dialogo->ListaInicial = Lineas(Lista);
    if (dialogo->ShowModal() == TModalResult::mrOk)
        return dialogo->Resultado;
    return QString();
}

} // namespace

void InstalarSelectoresGenerales(TDialogosNucleo &Dialogos)
{
    Dialogos.seleccionOpciones = SeleccionOpciones;
    Dialogos.editarTexto = EditarTexto;
    Dialogos.intercambiarListas = IntercambiarListas;
    Dialogos.buscarYSeleccionarOpcion = BuscarYSeleccionarOpcion;
}
