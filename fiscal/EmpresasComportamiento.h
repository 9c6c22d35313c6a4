#pragma once
// The companies whose invoices form one chain with the active company's: those that share its
// EMPRESA.Comportamiento in the general database.
#include <QList>

// Their codes in the order the general database gives them, the active company's among them;
// empty when the active company has no behaviour or the general database cannot be read.
QList<int> EmpresasDelMismoComportamiento();
