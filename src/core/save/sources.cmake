# The save system: the save file (an MS-NRBF object graph of JSON records), its worker thread,
# and the device settings kept in the preferences.
set(_save ${CMAKE_CURRENT_LIST_DIR})
curbside_core_service(save
  ${_save}/AutoSaveRunner.cpp
  ${_save}/BaseSaveWrapper.cpp
  ${_save}/DefaultSaveWrapper.cpp
  ${_save}/GlobalSave.cpp
  ${_save}/NrbfReader.cpp
  ${_save}/PrefsSettings.cpp
  ${_save}/SaveController.cpp
  ${_save}/SaveFileCodec.cpp
  ${_save}/SaveFileKeeper.cpp
  ${_save}/SaveFileLayout.cpp
  ${_save}/SaveFileSteps.cpp
  ${_save}/SaveGraphBinder.cpp
  ${_save}/SaveJson.cpp
  ${_save}/SavedDataContainer.cpp
  ${_save}/SaveLayoutReader.cpp
  ${_save}/SaveWriter.cpp
  ${_save}/Serializer.cpp
  ${_save}/SimpleBoolSave.cpp
  ${_save}/SimpleFloatSave.cpp
  ${_save}/SimpleIntSave.cpp
  ${_save}/SimpleLongSave.cpp
  ${_save}/SimpleStringSave.cpp
  ${_save}/WebGLSaveWrapper.cpp
)
target_link_libraries(core_save PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
