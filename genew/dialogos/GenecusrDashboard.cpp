// TfGENECUSR: the default items of the user's dashboard. Stored, each item is the title, "|",
// the web address and a closing "·"; the list shows one item per line as title " - " address.
// Loading turns every "·" into a line break and then every "|" into " - "; saving turns every
// line break into "·" and then every " - " into "|", so a title holding " - " comes back split
// at its own "|".
#include "genew/dialogos/Genecusr.h"

#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/ListBox.h"

namespace {

const QString kFinLineaDashboard = QStringLiteral("\r\n");

} // namespace

QStringList TfGENECUSR::LineasDashboard(const QString &Almacenado)
{
    QString texto = Almacenado;
    texto.replace(QStringLiteral("·"), kFinLineaDashboard);
    texto.replace(u'|', QStringLiteral(" - "));
    // As a list's text: the break after the last line ends it, it opens no empty line.
    QStringList lineas = texto.split(kFinLineaDashboard);
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

QString TfGENECUSR::DashboardAlmacenado(const QStringList &Lineas)
{
    QString texto;
    for (const QString &linea : Lineas) texto += linea + kFinLineaDashboard;
    texto.replace(kFinLineaDashboard, QStringLiteral("·"));
    texto.replace(QStringLiteral(" - "), QStringLiteral("|"));
    return texto;
}

void TfGENECUSR::pbSubir_ItemClick(QObject *)
{
    TListBox *lista = EditCfgMiDashboardDefault;
    const int i = lista->ItemIndex();
    if (lista->count() == 0 || i <= 0) return;
    lista->insertItem(i - 1, lista->takeItem(i));
    lista->SetItemIndex(i - 1);
}

void TfGENECUSR::pbBajar_ItemClick(QObject *)
{
    TListBox *lista = EditCfgMiDashboardDefault;
    const int i = lista->ItemIndex();
    if (i < 0 || i >= lista->count() - 1) return;
    lista->insertItem(i + 1, lista->takeItem(i));
    lista->SetItemIndex(i + 1);
}

void TfGENECUSR::pbEliminar_ItemClick(QObject *)
{
    TListBox *lista = EditCfgMiDashboardDefault;
    const int i = lista->ItemIndex();
    if (i < 0) return;
    delete lista->takeItem(i);
    if (lista->count() > 0) lista->SetItemIndex(qMax(0, i - 1));
}

void TfGENECUSR::pbAgregar_ItemClick(QObject *)
{
    QString titulo;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el título del nuevo elemento:"), titulo);
    if (titulo.isEmpty()) return;
    QString direccion;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la dirección Web del nuevo elemento (url):"), direccion);
    if (direccion.isEmpty()) return;
    EditCfgMiDashboardDefault->addItem(titulo + QStringLiteral(" - ") + direccion);
}
