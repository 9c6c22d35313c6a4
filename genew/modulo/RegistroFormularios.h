#pragma once
// The form classes that programs open by class name: each form unit (or the main window at
// start) registers a factory under its class name ("TfOPROOFER"), and the opening of programs
// creates the form through it.
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

using TFabricaFormulario = std::function<QWidget *(QObject *Owner)>;

// Registers (or replaces) the factory of a class; an empty factory removes the class.
void RegistrarClaseFormulario(const QString &Clase, const TFabricaFormulario &Fabrica);
bool ClaseFormularioRegistrada(const QString &Clase);
// The registered classes, in alphabetical order.
QStringList ClasesFormularioRegistradas();
// The hint of a menu item that stays disabled while its form is not part of the program.
QString TextoFuncionNoDisponible();
// A new form of the class, owned by Owner; none when the class is not registered.
QWidget *CrearFormularioPorClase(const QString &Clase, QObject *Owner);

// The factory of a form class whose constructor takes its owner.
template <class TFormulario>
void RegistrarClaseFormulario(const QString &Clase)
{
    RegistrarClaseFormulario(Clase, [](QObject *Owner) -> QWidget * { return new TFormulario(Owner); });
}
