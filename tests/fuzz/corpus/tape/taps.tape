wishbottle input 1
scene 1
size 720 1280
levelPart 3
clock 1 0.016666666666666666
12 down 0 360.5 640
13 up 0 360.5 640
20 touch-began 1 10 10
21 touch-ended 1 10 10
30 key-down escape
31 key-up escape
40 scroll -1
clock 50 0.02
end 60
