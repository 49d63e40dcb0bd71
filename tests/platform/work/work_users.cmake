# The tests that hand work to the work service, named by suite. The first list runs once more
# with the work on the main loop (work.main_loop_users), as a build without threads (a browser
# page without shared memory) runs it. The second list's suites hand out the same jobs (cutting
# pieces, writing the save, previews) from the play and menu scenes and run on the pool only.
# A test that hands out work in a suite on neither list fails, saying so
# (tests/support/work_users.cpp): a new user of the service is put on one of them.
include_guard(GLOBAL)
set(main_loop_users
  Browser Browser/BrokenPicture CreationFlow CreationRender CropWindow CropZoom DataManagerTest
  EachSlot/UndoDeleteAt EveryPair/TransitionTable FoundByMonkey FoundByMonkeyInPlay GalleryImport
  LocalDataFile MenuTest MenuWindowHeader PauseWindow PicturePreviewsWork PieceCutting
  PlayCompletion PlayPixels PlayTimer PuzzleData SaveFormat SaveWriterTest Saves/MenuButtons
  StartupPicture UndoDelete UndoReset Windows/CreationBack)
set(pool_only_work_users
  AutoplayTest BoardGeometry BoardZoom EveryScene/StartScene Hubs Monkey NoticeTest PlayController
  PlayCues PlayFaces PlayRenderCache PlayScreenLayout PlayWait Saves/Pruning SceneSwitching
  Schedule SettingsWindow SoundOnTheHub Tray)

# As gtest filters: "A.*:B.*".
list(TRANSFORM main_loop_users APPEND ".*" OUTPUT_VARIABLE main_loop_filter)
list(JOIN main_loop_filter ":" main_loop_filter)
set(all_work_users ${main_loop_users} ${pool_only_work_users})
list(TRANSFORM all_work_users APPEND ".*" OUTPUT_VARIABLE work_users_filter)
list(JOIN work_users_filter ":" work_users_filter)
