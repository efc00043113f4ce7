#include "mainwindow/WindowFactories.h"

#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"

namespace vt {

namespace {

template <typename F>
void registerFactory()
{
    forms().setFactory(QString::fromLatin1(F::kFormName), [] { return new F(); });
}

} // namespace

void registerWindowFactories()
{
    registerFactory<FormMain>();
}

} // namespace vt
