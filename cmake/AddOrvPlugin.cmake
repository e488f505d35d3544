# add_orv_plugin(name ID id VERSION version MODULE_CLASS class [CAPTION text]
#                SOURCES file... [LIBS target...] [DEFINITIONS definition...]
#                [OUTPUT_DIRECTORY dir] [HOST_VERSION version])
#
# One plug-in module the host loads: a MODULE library that links the host core (and LIBS)
# and whose root class declares
#     Q_PLUGIN_METADATA(IID OrvPlugin_iid FILE "OrvPlugin.json")
# The metadata is written here, to a folder of the plug-in's own on its include path: the
# id, version, module class and caption given, and "hostVersion", the version of the host
# core it is built against, which the loader checks before it runs any plug-in code.
# HOST_VERSION stands in for that version; only tests of the check set it. The module goes
# to the folder the host loads plug-ins from (ORV_PLUGIN_DIR) unless OUTPUT_DIRECTORY
# names another. A plug-in of a folder's tests/ is a test fixture: it is built, never
# installed; every other one is installed with the host (cmake/Install.cmake).

# Sets the string member `member` of the JSON object in variable `json` when `value` is not empty.
function(_orv_json_set_string json member value)
    if(value STREQUAL "")
        return()
    endif()
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(JSON object SET "${${json}}" ${member} "\"${value}\"")
    set(${json} "${object}" PARENT_SCOPE)
endfunction()

function(add_orv_plugin name)
    cmake_parse_arguments(P "" "ID;VERSION;MODULE_CLASS;CAPTION;OUTPUT_DIRECTORY;HOST_VERSION"
                          "SOURCES;LIBS;DEFINITIONS" ${ARGN})
    foreach(required ID VERSION MODULE_CLASS SOURCES)
        if(NOT P_${required})
            message(FATAL_ERROR "add_orv_plugin(${name}): ${required} is missing")
        endif()
    endforeach()
    if(P_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_orv_plugin(${name}): unknown arguments ${P_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT P_HOST_VERSION)
        get_target_property(P_HOST_VERSION Orv::HostCore VERSION)
    endif()
    if(NOT P_OUTPUT_DIRECTORY)
        set(P_OUTPUT_DIRECTORY ${ORV_PLUGIN_DIR})
    endif()

    set(metadata "{}")
    _orv_json_set_string(metadata id "${P_ID}")
    _orv_json_set_string(metadata version "${P_VERSION}")
    _orv_json_set_string(metadata moduleClass "${P_MODULE_CLASS}")
    _orv_json_set_string(metadata caption "${P_CAPTION}")
    _orv_json_set_string(metadata hostVersion "${P_HOST_VERSION}")
    set(metadataDir ${CMAKE_CURRENT_BINARY_DIR}/${name}_metadata)
    # Written only when it changes, so that moc runs again only then.
    file(CONFIGURE OUTPUT ${metadataDir}/OrvPlugin.json CONTENT "@metadata@\n" @ONLY)

    add_library(${name} MODULE ${P_SOURCES})
    target_include_directories(${name} PRIVATE ${metadataDir})
    target_compile_definitions(${name} PRIVATE ${P_DEFINITIONS})
    target_link_libraries(${name} PRIVATE Orv::HostCore ${P_LIBS})
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder MATCHES "(^|/)tests(/|$)")
        set_property(GLOBAL APPEND PROPERTY ORV_INSTALLED_PLUGINS ${name})
    endif()
endfunction()
