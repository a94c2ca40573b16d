#ifndef FUZZ_FUZZAPP_H
#define FUZZ_FUZZAPP_H

// The application object that the readers fill, one for the whole run: making one starts SDL, and
// it is never destroyed, so that it writes no settings file at exit.

#include "app/FenwixAppBase.h"

namespace FuzzApp
{

inline Fenwix::FenwixAppBase& App()
{
	static Fenwix::FenwixAppBase* const anApp = new Fenwix::FenwixAppBase();
	return *anApp;
}

// The application with empty property maps, as a reader finds it at start-up.
inline Fenwix::FenwixAppBase& AppWithoutProperties()
{
	Fenwix::FenwixAppBase& anApp = App();
	anApp.mStringProperties.clear();
	anApp.mBoolProperties.clear();
	anApp.mIntProperties.clear();
	anApp.mDoubleProperties.clear();
	anApp.mStringVectorProperties.clear();
	return anApp;
}

// The application with its settings store off and unread, as before start-up.
inline Fenwix::FenwixAppBase& AppWithoutSettings()
{
	Fenwix::FenwixAppBase& anApp = App();
	anApp.mRegistry.clear();
	anApp.mRegKey.clear();
	anApp.mReadFromRegistry = false;
	anApp.mRegistryFileDamaged = false;
	return anApp;
}

} // namespace FuzzApp

#endif
