#pragma once
// TfPRODOEXP: "Arbol de Componentes por Explosión", the bill of materials of an article and
// route as an indented tree: the components of the route, their own components below them,
// optionally with the route operations, the quantities multiplied down the tree, the
// descriptions and the route versions. A component line can be copied from one assembly and
// pasted into another, or deleted; the tree prints through the data module's outline listing,
// and an open article or route window follows the node clicked. The window frees itself when
// closed.
//
// Other windows open it by class name, set the article selector (property "Text" of
// EditCodigoArticulo), empty the route selector (property "Text" of EditCodigoRuta) and run
// EditCodigoArticuloClick.
#include "platform/ui/Form.h"

#include <QString>

class QRadioButton;
class TCheckBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TMenuItem;
class TOutlineView;
class TPanel;
class TPopupMenu;
class TSpeedButton;
namespace Ui {
class TfPRODOEXP;
}

class TfPRODOEXP : public TForm
{
    Q_OBJECT
public:
    explicit TfPRODOEXP(QObject *Owner = nullptr);
    ~TfPRODOEXP() override;

    // The lists of the two selectors: the articles, and the routes of the current article.
    TKRMQuery *Articulo = nullptr;
    TKRMQuery *Ruta = nullptr;
    TKRMDataSource *DSArticulo = nullptr;
    TKRMDataSource *DSRuta = nullptr;

    TDBLookupComboBox *EditCodigoArticulo = nullptr;
    TEdit *EditDescripcionArticulo = nullptr;
    TDBLookupComboBox *EditCodigoRuta = nullptr;
    TPanel *PanelOpciones = nullptr;
    QRadioButton *ExplosionTodaEstructura = nullptr;
    QRadioButton *PiezaConjunto = nullptr;
    TCheckBox *VerCantidad = nullptr;
    TCheckBox *VerDescripcion = nullptr;
    TCheckBox *VerOperaciones = nullptr;
    TCheckBox *VerVersionDeRuta = nullptr;
    TOutlineView *Outline1 = nullptr;
    TSpeedButton *pbSalir = nullptr;

    TPopupMenu *PopupMenu1 = nullptr;
    TMenuItem *MostrarPaneldeOpciones1 = nullptr;
    TMenuItem *LetraPequena1 = nullptr;
    TMenuItem *Imprimir1 = nullptr;
    TMenuItem *Copiar1 = nullptr;
    TMenuItem *Pegar1 = nullptr;
    TMenuItem *Eliminar1 = nullptr;

    // An item of the article selector was clicked, so that the close of its list does not
    // build the tree a second time.
    bool HaHechoClic = false;

    // The article and route of the root.
    QString CodigoArticulo() const;
    QString CodigoRuta() const;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormActivate(QObject *Sender);
    // The article picked: default route, tree, synchronisation.
    Q_INVOKABLE void EditCodigoArticuloClick(QObject *Sender);
    Q_INVOKABLE void EditCodigoArticuloCloseUp(QObject *Sender);
    // The route picked or its list closed: tree, synchronisation.
    Q_INVOKABLE void EditCodigoRutaClick(QObject *Sender);
    // The explosion type or a display option changed.
    Q_INVOKABLE void OpcionClick(QObject *Sender);
    Q_INVOKABLE void Outline1MouseUp(QObject *Sender);
    Q_INVOKABLE void PopupMenu1Popup(QObject *Sender);
    Q_INVOKABLE void MostrarPaneldeOpciones1Click(QObject *Sender);
    Q_INVOKABLE void LetraPequena1Click(QObject *Sender);
    Q_INVOKABLE void Imprimir1Click(QObject *Sender);
    Q_INVOKABLE void Copiar1Click(QObject *Sender);
    Q_INVOKABLE void Pegar1Click(QObject *Sender);
    Q_INVOKABLE void Eliminar1Click(QObject *Sender);
    Q_INVOKABLE void pbSalirClick(QObject *Sender);

    // Builds the tree of the selectors' article and route.
    Q_INVOKABLE void ConstruirArbol();
    // Positions the open article and route windows on the selected node.
    Q_INVOKABLE void SincronizarFormulariosAbiertos();

private:
    Ui::TfPRODOEXP *ui;
};
