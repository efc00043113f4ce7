/*
 * Tells the form registry how to make each of six windows, keyed by each class's kFormName, so
 * that the registry can create any of them by name.
 */
#include "mainwindow/WindowFactories.h"

#include "fileselect/FormSelectFile.h"
#include "listeditor/FormEditText.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormGiveFilter.h"
#include "mainwindow/FormMain.h"
#include "picturetools/FormPastComment.h"
#include "platform/FormRegistry.h"

namespace vt {

namespace {

// F must have a Latin-1 kFormName and a default constructor.
template <typename F>
void registerFactory()
{
    forms().setFactory(QString::fromLatin1(F::kFormName), [] { return new F(); });
}

} // namespace

void registerWindowFactories()
{
    registerFactory<FormMain>();
    registerFactory<FormComment>();
    registerFactory<FormGiveFilter>();
    registerFactory<FormPastComment>();
    registerFactory<FormSelectFile>();
    registerFactory<FormEditText>();
}

} // namespace vt
