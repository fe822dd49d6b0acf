# The app's floors, lowest first. Each floor is one static library over the
# folders (and, in Services/ and at the top, the files) listed for it; a
# file includes only files of its own floor and of those below it, which
# the AppLayers test checks. The longest entry that names a file (its path
# without the extension) or one of its folders places it.
#
#   core      the app's concepts, controllers and services: no control, no view
#   controls  the controls, components, themes, behaviours and converters
#   views     the views with their view models and registrations, and the
#             services that make views
#   root      the composition root: the container, the bootstrapper, the app
#
# Included by Source/Kv.App/CMakeLists.txt and by cmake/CheckAppFloors.cmake.

set(KV_APP_FLOORS core controls views root)

set(KV_APP_FLOOR_TARGET_core Kv.App.Core)
set(KV_APP_FLOOR_TARGET_controls Kv.App.Controls)
set(KV_APP_FLOOR_TARGET_views Kv.App.Views)
set(KV_APP_FLOOR_TARGET_root Kv.App.Library)

set(KV_APP_FLOOR_core
  BuildConfiguration
  Concepts
  Controllers
  Enums
  FatalStartupException
  FontGroup
  Framework
  Patterns
  Platform
  Presentation
  Resources
  SavedMarkup
  SavedMarkupElement
  Services
  Strings
  Systems)

set(KV_APP_FLOOR_controls
  Actions
  Assets
  Behaviors
  Behaviours
  Components
  ConverterExtensions
  Controls
  Converters
  Extensions
  GroupBase
  IIconSet
  IconSet
  SliderValueConverter
  TextBoxUIContainer
  Themes
  ToolState
  ToolStateGroup
  Triggers
  UIContainer
  _Kestrova.UI-CleanMe
  # The window's new windows take the theme; activation opens windows.
  Services/AppLaunch/ActivationWindows
  Services/WindowManagement)

set(KV_APP_FLOOR_views
  Comparers
  # The utility bar's and zoom controls' ties to the document view model.
  Components/DocumentUtilitiesBinding
  Components/DocumentZoomable
  MainWindow
  ViewModels
  Views
  # Services that make views, tools or their registrations.
  Services/AppLaunch/DeferredStartupTasks
  Services/AppLaunch/DocumentViewerRegistrations
  Services/AppLaunch/HyperLinkRegistrations
  Services/CustomTemplate
  Services/DefaultApp
  Services/DocumentEdit
  Services/DocumentOperations
  Services/IIocInstanceRegistrationService
  Services/IocInstanceRegistrationService
  Services/ManagedDialogManager
  Services/PagesCombineExtractService
  Services/RedactionUIActivationService
  Services/ReleaseNotes
  Services/SelectionService
  Services/SelectionServiceFactory
  Services/SoundService
  Services/Ticket
  Services/Tools
  Services/WhatsNew)

set(KV_APP_FLOOR_root
  App
  main
  Services/AppLaunch/AppContainer
  Services/AppLaunch/Bootstrapper)

foreach(kv_floor IN LISTS KV_APP_FLOORS)
  foreach(kv_entry IN LISTS KV_APP_FLOOR_${kv_floor})
    set("KV_APP_FLOOR_OF_${kv_entry}" ${kv_floor})
  endforeach()
endforeach()

# kv_app_floor_of(<path relative to Source/Kv.App> <out>): the floor that
# places the path, or empty when none does.
function(kv_app_floor_of path out)
  string(REGEX REPLACE "\\.[^./]*$" "" candidate "${path}")
  while(candidate)
    if(DEFINED "KV_APP_FLOOR_OF_${candidate}")
      set(${out} ${KV_APP_FLOOR_OF_${candidate}} PARENT_SCOPE)
      return()
    endif()
    if(NOT candidate MATCHES "/")
      break()
    endif()
    string(REGEX REPLACE "/[^/]*$" "" candidate "${candidate}")
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()
